#include "plots/d3_plot.h"

// being written
