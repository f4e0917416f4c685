#include "plots/d1_plot.h"

// being written
