#include "ui/frmmain.h"
