#include "plots/histogram.h"

// being written
