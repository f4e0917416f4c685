#include "plots/site_index.h"

namespace delvaris {

namespace {

// Placeholder until the bucket grid lands: the scan itself.
class ScanIndex final : public SiteIndex {
 public:
  explicit ScanIndex(const wafer& w) : w_(w) {}
  NearestSites nearest(float x, float y) const override { return NearestSitesByScan(w_, x, y); }

 private:
  const wafer& w_;
};

}  // namespace

std::unique_ptr<SiteIndex> SiteIndex::build(const wafer& w) { return std::make_unique<ScanIndex>(w); }

}  // namespace delvaris
