#include "app/solveoutput.h"
