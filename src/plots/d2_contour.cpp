#include "plots/d2_contour.h"

// being written
