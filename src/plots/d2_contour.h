#pragma once

#include <cstdint>
#include <vector>

#include "model/prompter.h"
#include "model/wafer.h"
#include "plots/plot_surface.h"

namespace delvaris {

// The polar triangle mesh the contour plot samples the map on: vertex 1 at the centre,
// ring d with 8d vertices, 8R² triangles whose corner order the tracing relies on.
struct ContourMesh {
  int rings = 0;                  // R
  std::vector<float> x, y;        // vertex positions, index 1..V (index 0 unused)
  std::vector<float> value;       // vertex values, index 1..V
  struct Triangle {
    int a, b, c;                  // vertex numbers in stored corner order
  };
  std::vector<Triangle> triangles;  // in mesh order
};

// Vertex count of the mesh for a resolution choice: 0 Low, 1 High, 2 Auto (by site count).
int ContourVertexCount(int16_t reso, float siteCount);
// Builds the mesh for a vertex count fitted to the test circle, with interpolated values.
ContourMesh BuildContourMesh(const wafer& w, int vertexCount);

// Contour lines of equal value over the white wafer disc of radius st (surface pixels;
// on the printer twips, the page left in twips): the mean as a heavy line, then every
// `distance` percent of the mean above and below. marked_sites 1 marks the mesh
// vertices, 2 the measured sites. Shows its "too small" message once per map.
void D2Contour(wafer& w, PlotSurface& PLOT, float st, float distance, int16_t marked_sites, int16_t reso,
               int16_t colored, int16_t fprint, Prompter& prompter, int16_t left = 0, int16_t top = 0,
               int16_t width = 0, int16_t height = 0);

}  // namespace delvaris
