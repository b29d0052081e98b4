#pragma once
#include "ui/frmmain.h"
