#pragma once

#include <stdexcept>

namespace delvaris {

// A failed step inside a reader: reading past the end, a failed conversion, an index
// outside a table. The reader catches it and reports by the stage it had reached.
class ImportReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace delvaris
