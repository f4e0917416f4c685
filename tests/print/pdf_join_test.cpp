/*
 * Builds small PDF documents as text, joins them and reads the result back through its own
 * cross-reference table, so a wrong offset shows up as well as a wrong body. documentOf lays out
 * numbered objects, onePage supplies the eight objects of a one-page document, and objectsOf does
 * the reverse of documentOf. The refusal test changes one property of such a document at a time
 * and expects the exact reason.
 */
#include "print/pdf_join.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace delvaris {
namespace {

using Objects = std::vector<std::pair<int, std::string>>;

// A document as the PDF writer lays one out: the objects in the order given, a
// cross-reference table, the trailer naming the catalog and the information.
std::string documentOf(const Objects& objects, const std::string& trailerExtra = "",
                       const std::string& version = "%PDF-1.4") {
  std::string pdf = version + "\n%\xe2\xe3\n";
  // Ordered by number, so rbegin gives the highest one, which sets the table's size. The list of
  // objects must therefore not be empty.
  std::map<int, std::size_t> offsets;
  for (const auto& [number, body] : objects) {
    // Taken before the object is appended, because a table entry points at the first digit of "N 0
    // obj".
    offsets[number] = pdf.size();
    pdf += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  // The count is one more than the highest number, since entry 0, the head of the free list, is
  // counted too.
  pdf += "xref\n0 " + std::to_string(offsets.rbegin()->first + 1) + "\n0000000000 65535 f \n";
  char line[32];
  for (int n = 1; n <= offsets.rbegin()->first; ++n) {
    const auto found = offsets.find(n);
    // An entry is exactly 20 bytes: 10 digits, a space, 5 digits, a space, the letter, a space and
    // a line feed. objectsOf steps through the table by that length. A number with no object gets
    // a free entry, so later entries keep their places.
    std::snprintf(line, sizeof line, "%010zu 00000 %c \n", found == offsets.end() ? 0 : found->second,
                  found == offsets.end() ? 'f' : 'n');
    pdf += line;
  }
  // The trailer names objects 1 and 2 outright, so the caller must put the information and the
  // catalog there.
  return pdf + "trailer\n<<\n/Size " + std::to_string(offsets.rbegin()->first + 1) + "\n/Info 1 0 R\n/Root 2 0 R\n" +
         trailerExtra + ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

// One page whose content stream holds what looks like PDF syntax, and a subset font.
Objects onePage(const std::string& content, const std::string& title, const std::string& pagesExtra = "") {
  // The bodies hold traps for a joiner that searches the text blindly: a reference within a
  // string, nested and escaped brackets, "endobj" inside a stream. Object 7 gives its length by
  // reference to object 8, and 19 is the byte count of "glyphs 7 0 R endobj".
  return {{1, "<<\n/Title (" + title + ")\n>>"},
          {2, "<<\n/Type /Catalog\n/Pages 3 0 R\n>>"},
          {3, "<<\n/Type /Pages\n/Kids \n[\n4 0 R\n]\n/Count 1\n/ProcSet [/PDF /Text]\n" + pagesExtra + ">>"},
          {4, "<<\n/Type /Page\n/Parent 3 0 R\n/Contents 5 0 R\n/Resources << /Font << /F6 6 0 R >> >>\n"
              "/Note (a (nested) string 3 0 R \\) with an escape)\n>>"},
          {5, "<<\n/Length " + std::to_string(content.size()) + "\n>>\nstream\n" + content + "\nendstream"},
          {6, "<< /Type /FontDescriptor\n/FontName /QMAAAA+LiberationSans\n/FontFile2 7 0 R >>"},
          {7, "<<\n/Length 8 0 R\n>>\nstream\nglyphs 7 0 R endobj\nendstream"},
          {8, "19"}};
}

// Each object of a document by its number, as the cross-reference table places it.
std::map<int, std::string> objectsOf(const std::string& pdf) {
  // The last startxref counts; adding 10 skips the nine letters and the line feed.
  const std::size_t xref = std::stoul(pdf.substr(pdf.rfind("startxref") + 10));
  std::map<int, std::string> objects;
  std::size_t at = pdf.find('\n', xref) + 1;
  const int size = std::stoi(pdf.substr(pdf.find(' ', at) + 1));
  at = pdf.find('\n', at) + 1;
  for (int n = 0; n < size; ++n, at += 20) {
    // The letter is byte 17 of an entry, after 10 + 1 + 5 + 1 bytes. Free entries have no body to
    // read.
    if (pdf[at + 17] != 'n') continue;
    const std::size_t offset = std::stoul(pdf.substr(at, 10));
    const std::string head = std::to_string(n) + " 0 obj";
    EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << "object " << n << " is not where the table says";
    // The body ends at the first "endobj", even one inside a stream, so such a body comes back
    // shortened. Whole streams are therefore looked up in the joined text itself.
    objects[n] = pdf.substr(offset + head.size(), pdf.find("endobj", offset) - offset - head.size());
  }
  return objects;
}

TEST(PdfJoin, PagesOfEachDocumentInTurnWithTheirObjectsNumberedAnew) {
  const std::string a = documentOf(onePage("BT (first page) Tj 3 0 R ET\n\x01\x02", "one"));
  const std::string b = documentOf(onePage("BT (second page) Tj 9 0 R endobj ET", "two"));
  std::string why;
  // The first document is given twice, so equal object numbers and equal font names meet even
  // between identical inputs.
  const auto joined = JoinPdfDocuments({a, b, a}, &why);
  ASSERT_TRUE(joined) << why;
  const auto objects = objectsOf(*joined);
  // Three of each document's eight, but only the first catalog, information and page tree.
  EXPECT_EQ(objects.size(), 8u + 5u + 5u);

  std::vector<int> kids;
  int tree = 0;
  for (const auto& [n, body] : objects) {
    if (body.find("/Type /Pages") == std::string::npos) continue;
    // No object can have the number 0, so 0 stands for no tree found yet.
    EXPECT_EQ(tree, 0) << "a second page tree";
    tree = n;
    // Searches from /Kids to the end of the body, which works because no other reference follows
    // the list in these trees.
    static const std::regex kid(R"((\d+) 0 R)");
    const std::string list = body.substr(body.find("/Kids"));
    for (auto it = std::sregex_iterator(list.begin(), list.end(), kid); it != std::sregex_iterator(); ++it)
      kids.push_back(std::stoi((*it)[1]));
    EXPECT_NE(body.find("/Count 3"), std::string::npos) << body;
    EXPECT_NE(body.find("/ProcSet [/PDF /Text]"), std::string::npos) << body;
  }
  ASSERT_EQ(kids.size(), 3u);
  const char* pages[] = {"(first page)", "(second page)", "(first page)"};
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string& page = objects.at(kids[k]);
    EXPECT_NE(page.find("/Parent " + std::to_string(tree) + " 0 R"), std::string::npos) << page;
    // A string keeps what looks like a reference; the contents' data stays byte for byte.
    EXPECT_NE(page.find("(a (nested) string 3 0 R \\) with an escape)"), std::string::npos) << page;
    // Skips the ten characters of "/Contents "; stoi then stops at the space after the object
    // number.
    const std::size_t at = page.find("/Contents ") + 10;
    const std::string& contents = objects.at(std::stoi(page.substr(at)));
    EXPECT_NE(contents.find(pages[k]), std::string::npos) << contents;
  }
  EXPECT_NE(joined->find("BT (first page) Tj 3 0 R ET\n\x01\x02"), std::string::npos);
  EXPECT_NE(joined->find("BT (second page) Tj 9 0 R endobj ET"), std::string::npos);
  // Each document's font subset keeps a name of its own.
  std::vector<std::string> names;
  static const std::regex subset(R"(/FontName /([A-Z]{6})\+LiberationSans)");
  for (auto it = std::sregex_iterator(joined->begin(), joined->end(), subset); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  ASSERT_EQ(names.size(), 3u);
  // The first document's tag is kept and the later ones get new tags, still of six capitals or the
  // pattern would not match them.
  EXPECT_EQ(names[0], "QMAAAA");
  EXPECT_NE(names[1], names[0]);
  EXPECT_NE(names[2], names[0]);
  EXPECT_NE(names[2], names[1]);
  // The information and catalog are the first document's; the result joins again.
  EXPECT_NE(joined->find("/Title (one)"), std::string::npos);
  EXPECT_EQ(joined->find("/Title (two)"), std::string::npos);
  EXPECT_TRUE(JoinPdfDocuments({*joined, b}, &why)) << why;
}

TEST(PdfJoin, DocumentsOfAnotherFormAreRefused) {
  const std::string plain = documentOf(onePage("q Q", "one"));
  Objects nested = onePage("q Q", "nested");
  // Index 3 is object 4, the page. Turned into a /Pages node, it gives the tree a second level.
  nested[3].second = "<<\n/Type /Pages\n/Parent 3 0 R\n/Kids [ ]\n/Count 0\n>>";
  Objects missing = onePage("q Q", "missing");
  missing[3].second = "<<\n/Type /Page\n/Parent 3 0 R\n/Contents 12 0 R\n>>";
  std::string moved = plain;
  // Old and new text are both seven bytes long, so all offsets stay right and only the number at
  // entry 5's place is wrong.
  moved.replace(moved.find("5 0 obj"), 7, "9 0 obj");
  std::string unended = plain;
  unended.replace(unended.find("(one)"), 5, "(one ");
  // The closing bracket becomes a space, again without moving any offset.
  const struct {
    const char* name;
    std::vector<std::string> documents;
    const char* why;
  } cases[] = {
      {"nothing", {}, "there is no document"},
      {"no table", {"%PDF-1.4\n1 0 obj\n<< >>\nendobj\n"}, "it has no startxref"},
      {"encrypted", {documentOf(onePage("q Q", "e"), "/Encrypt 9 0 R\n")}, "its trailer has /Encrypt"},
      {"updated", {documentOf(onePage("q Q", "u"), "/Prev 10\n")}, "its trailer has /Prev"},
      {"nested page tree", {documentOf(nested)}, "the page tree is not flat"},
      {"missing object", {documentOf(missing)}, "a reference names a missing object"},
      {"object moved", {moved}, "object 5 is not where the table says"},
      {"unended string", {unended}, "a string does not end"},
      {"other version", {plain, documentOf(onePage("q Q", "v"), "", "%PDF-1.6")},
       "the documents are of other versions"},
      {"other page settings", {plain, documentOf(onePage("q Q", "m", "/MediaBox [0 0 10 10]\n"))},
       "the page trees hand their pages other settings"},
      // Two documents' "/Resources 7 0 R" look alike but name objects of their own.
      {"inherited object", {documentOf(onePage("q Q", "r", "/Resources 7 0 R\n"))},
       "the page tree hands its pages an object"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a reason left by the case before cannot pass for this one.
    std::string why;
    EXPECT_FALSE(JoinPdfDocuments(c.documents, &why)) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
  }
}

}  // namespace
}  // namespace delvaris
