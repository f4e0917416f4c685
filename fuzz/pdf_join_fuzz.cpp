// Any bytes, cut into one to four documents, are joined or refused with a reason.
#include <string>
#include <vector>

#include "print/pdf_join.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t count = 1 + data[0] % 4;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> documents;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t from = k * bytes.size() / count, to = (k + 1) * bytes.size() / count;
    documents.push_back(bytes.substr(from, to - from));
  }
  std::string why;
  if (!delvaris::JoinPdfDocuments(documents, &why) && why.empty()) __builtin_trap();
  return 0;
}
