/*
 * Parses a PDF into views of its own bytes, then writes its objects out again under new numbers,
 * so that several documents become one. parse reads the table that the last startxref names, cuts
 * the file into objects at its offsets and lists the pages; rewrite copies an object token by
 * token, swapping reference numbers and subset tags. PdfJoiner::add does this for one document,
 * and finish closes the output, so it comes after the last add. State carries the byte count,
 * offsets, pages and used tags between them. Unexpected input throws NotPlain, which add turns
 * into false and a reason.
 */
#include "print/pdf_join.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace delvaris {

namespace {

// What makes a document other than plain; becomes the caller's why.
struct NotPlain : std::runtime_error {
  using std::runtime_error::runtime_error;
};

constexpr std::size_t npos = std::string_view::npos;

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool isDelimiter(char c) { return std::string_view("()<>[]{}/%").find(c) != npos; }

// Numbers, obj, R and stream all come out as Word; callers tell them apart by their text.
enum class Kind { Space, Comment, Name, String, HexString, DictOpen, DictClose, ArrayOpen, ArrayClose, Word };

// text is a view into the scanned buffer, so its address also gives the token's position there.
// valueAt and parse rely on that.
struct Token {
  Kind kind;
  std::string_view text;
};

// The token of text at `at`, which moves past it.
Token nextToken(std::string_view text, std::size_t& at) {
  // text[at] is read unchecked, so at must lie below text.size(). Each branch moves at forward or
  // throws, which keeps the callers' loops finite.
  const std::size_t start = at;
  const auto token = [&](Kind kind) { return Token{kind, text.substr(start, at - start)}; };
  const char c = text[at];
  if (isSpace(c)) {
    while (at < text.size() && isSpace(text[at])) ++at;
    return token(Kind::Space);
  }
  if (c == '%') {
    while (at < text.size() && text[at] != '\n' && text[at] != '\r') ++at;
    return token(Kind::Comment);
  }
  if (c == '(') {
    // Parentheses nest, and a backslash hides the character after it: (a(b)\)c) is one token, as
    // depth goes 1, 2, 1, skips the escaped parenthesis and reaches 0 at the last one.
    int depth = 0;
    for (; at < text.size(); ++at) {
      if (text[at] == '\\') {
        ++at;
      } else if (text[at] == '(') {
        ++depth;
      } else if (text[at] == ')' && --depth == 0) {
        ++at;
        return token(Kind::String);
      }
    }
    throw NotPlain("a string does not end");
  }
  // The double marks are tested before the single '<', or a dictionary would be taken for a hex
  // string.
  if (text.substr(at, 2) == "<<") {
    at += 2;
    return token(Kind::DictOpen);
  }
  if (text.substr(at, 2) == ">>") {
    at += 2;
    return token(Kind::DictClose);
  }
  if (c == '<') {
    const std::size_t end = text.find('>', at);
    if (end == npos) throw NotPlain("a hex string does not end");
    at = end + 1;
    return token(Kind::HexString);
  }
  if (c == '[' || c == ']') {
    ++at;
    return token(c == '[' ? Kind::ArrayOpen : Kind::ArrayClose);
  }
  // A slash stays in the name's text, so keys are looked up with it, as in "/Root". Other
  // delimiters that start a token were handled above; one that gets here, such as ')', has no
  // partner.
  if (c == '/') ++at;
  else if (isDelimiter(c)) throw NotPlain(std::string("a stray '") + c + "'");
  while (at < text.size() && !isSpace(text[at]) && !isDelimiter(text[at])) ++at;
  return token(c == '/' ? Kind::Name : Kind::Word);
}

// The next token that is neither blank nor a comment; none at the end.
std::optional<Token> nextSignificant(std::string_view text, std::size_t& at) {
  while (at < text.size()) {
    const Token t = nextToken(text, at);
    if (t.kind != Kind::Space && t.kind != Kind::Comment) return t;
  }
  return std::nullopt;
}

// At most 12 digits and no sign, so the value fits a long long and is never negative.
bool isWholeNumber(std::string_view word) {
  return !word.empty() && word.size() <= 12 &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

long long wholeNumber(std::string_view word, const char* what) {
  long long value = 0;
  if (!isWholeNumber(word) || std::from_chars(word.data(), word.data() + word.size(), value).ec != std::errc())
    throw NotPlain(std::string(what) + " is not a whole number");
  return value;
}

int objectNumber(std::string_view word, const char* what) {
  const long long n = wholeNumber(word, what);
  // The cap keeps the cast to int, and sums such as start + i in parse, from overflowing.
  if (n > 8388607) throw NotPlain(std::string(what) + " is out of range");
  return static_cast<int>(n);
}

// The span of one value from `at` on (a reference "N G R" is one value), blanks before
// it skipped; `at` moves past it.
std::string_view valueAt(std::string_view text, std::size_t& at) {
  const auto first = nextSignificant(text, at);
  if (!first) throw NotPlain("a value is missing");
  const std::size_t start = static_cast<std::size_t>(first->text.data() - text.data());
  if (first->kind == Kind::DictOpen || first->kind == Kind::ArrayOpen) {
    for (int depth = 1; depth > 0;) {
      const auto t = nextSignificant(text, at);
      if (!t) throw NotPlain("a dictionary or array does not end");
      if (t->kind == Kind::DictOpen || t->kind == Kind::ArrayOpen) ++depth;
      if (t->kind == Kind::DictClose || t->kind == Kind::ArrayClose) --depth;
    }
    return text.substr(start, at - start);
  }
  if (first->kind == Kind::Word && isWholeNumber(first->text)) {
    // Looks ahead with a copy of at. In "3 /Kids" the second token is no number, so at stays
    // behind the 3 and /Kids is left for the next call; "12 0 R" moves it past the R.
    std::size_t ahead = at;
    const auto generation = nextSignificant(text, ahead);
    const auto r = generation ? nextSignificant(text, ahead) : std::nullopt;
    if (generation && r && generation->kind == Kind::Word && isWholeNumber(generation->text) &&
        r->kind == Kind::Word && r->text == "R") {
      at = ahead;
      return text.substr(start, at - start);
    }
  }
  return first->text;
}

// The entries of the dictionary that starts at `at`, in their order.
using Entries = std::vector<std::pair<std::string_view, std::string_view>>;
Entries dictionaryAt(std::string_view text, std::size_t& at) {
  const auto open = nextSignificant(text, at);
  if (!open || open->kind != Kind::DictOpen) throw NotPlain("a dictionary was expected");
  Entries entries;
  for (;;) {
    const auto key = nextSignificant(text, at);
    if (!key) throw NotPlain("a dictionary does not end");
    // This mark belongs to the dictionary itself, since valueAt takes a nested one together with
    // its own closing mark.
    if (key->kind == Kind::DictClose) return entries;
    if (key->kind != Kind::Name) throw NotPlain("a dictionary key is not a name");
    entries.emplace_back(key->text, valueAt(text, at));
  }
}

// The first entry wins when a key occurs twice.
std::optional<std::string_view> entry(const Entries& entries, std::string_view key) {
  for (const auto& [k, v] : entries)
    if (k == key) return v;
  return std::nullopt;
}

// The object number of a reference "N 0 R".
int referenceOf(std::string_view value, const char* what) {
  std::size_t at = 0;
  const auto number = nextSignificant(value, at);
  const auto generation = nextSignificant(value, at);
  const auto r = nextSignificant(value, at);
  // Only generation 0 passes, as the joined file writes its objects with that generation.
  if (!number || !generation || !r || r->text != "R" || generation->text != "0")
    throw NotPlain(std::string(what) + " is not a reference");
  return objectNumber(number->text, what);
}

struct PdfObject {
  int number = 0;
  std::string_view body;  // between "N 0 obj" and "endobj"
};

// The views point into the bytes given to parse, which must outlive the Document. objects and
// bodies hold the same objects, one for their order and the other for lookup by number. info stays
// 0 when the trailer names none.
struct Document {
  std::string_view header;  // before the first object
  std::vector<PdfObject> objects;  // in the file's order
  std::map<int, std::string_view> bodies;
  int root = 0, info = 0, pages = 0;
  std::vector<int> kids;
  Entries pagesEntries;
};

Entries bodyDictionary(const Document& d, int number, const char* what) {
  const auto found = d.bodies.find(number);
  if (found == d.bodies.end()) throw NotPlain(std::string(what) + " is missing");
  std::size_t at = 0;
  return dictionaryAt(found->second, at);
}

Document parse(std::string_view pdf) {
  Document d;
  // Works from the end of the file inwards: startxref leads to the table, the trailer to the
  // catalog, and that to the page tree. 9 is the length of "startxref".
  const std::size_t startxref = pdf.rfind("startxref");
  if (startxref == npos) throw NotPlain("it has no startxref");
  std::size_t at = startxref + 9;
  const auto where = nextSignificant(pdf, at);
  if (!where) throw NotPlain("startxref has no offset");
  const std::size_t xref = static_cast<std::size_t>(wholeNumber(where->text, "the table's offset"));
  if (xref >= pdf.size() || pdf.substr(xref, 4) != "xref") throw NotPlain("it has no cross-reference table");

  std::vector<std::pair<std::size_t, int>> offsets;  // offset, number
  at = xref + 4;
  // A section is a start number and a size, then that many entries of three tokens. An entry does
  // not state its object's number: in a section "4 2" the entries are objects 4 and 5, hence start
  // + i.
  for (;;) {
    const auto first = nextSignificant(pdf, at);
    if (!first) throw NotPlain("the cross-reference table does not end");
    if (first->text == "trailer") break;
    const int start = objectNumber(first->text, "a table section's start");
    const auto count = nextSignificant(pdf, at);
    if (!count) throw NotPlain("a table section has no size");
    const int n = objectNumber(count->text, "a table section's size");
    for (int i = 0; i < n; ++i) {
      const auto offset = nextSignificant(pdf, at);
      const auto generation = nextSignificant(pdf, at);
      const auto use = nextSignificant(pdf, at);
      if (!offset || !generation || !use || (use->text != "n" && use->text != "f"))
        throw NotPlain("a table entry is damaged");
      // Free entries, such as entry 0 at the head of the list, name no object.
      if (use->text == "f") continue;
      if (wholeNumber(generation->text, "a generation") != 0) throw NotPlain("an object was updated");
      offsets.emplace_back(static_cast<std::size_t>(wholeNumber(offset->text, "an offset")), start + i);
    }
  }
  const Entries trailer = dictionaryAt(pdf, at);
  // These keys stand for an older table, encryption and a cross-reference stream. With the first
  // or last, the table read above need not list all objects.
  for (const char* key : {"/Prev", "/Encrypt", "/XRefStm"})
    if (entry(trailer, key)) throw NotPlain(std::string("its trailer has ") + key);
  const auto root = entry(trailer, "/Root");
  if (!root) throw NotPlain("it has no catalog");
  d.root = referenceOf(*root, "the catalog");
  if (const auto info = entry(trailer, "/Info")) d.info = referenceOf(*info, "the information");

  // Once sorted, an object runs up to the next offset and the last one up to the table. With
  // offsets 15 and 90 and the table at 200, the spans are 15 to 90 and 90 to 200, and the bytes
  // before 15 are the header.
  std::sort(offsets.begin(), offsets.end());
  if (offsets.empty() || offsets.back().first >= xref) throw NotPlain("an object lies outside the file");
  d.header = pdf.substr(0, offsets.front().first);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const auto [offset, number] = offsets[i];
    const std::size_t end = i + 1 < offsets.size() ? offsets[i + 1].first : xref;
    // After the sort this is true only for equal offsets.
    if (end <= offset) throw NotPlain("two objects share a place");
    const std::string_view text = pdf.substr(offset, end - offset);
    std::size_t head = 0;
    const auto n = nextSignificant(text, head);
    const auto g = nextSignificant(text, head);
    const auto obj = nextSignificant(text, head);
    if (!n || !g || !obj || n->text != std::to_string(number) || g->text != "0" || obj->text != "obj")
      throw NotPlain("object " + std::to_string(number) + " is not where the table says");
    // 3 is the length of "obj". The end is sought from the back, so that stream data containing
    // the bytes "endobj" does not cut the object short.
    const std::size_t bodyStart = static_cast<std::size_t>(obj->text.data() - text.data()) + 3;
    const std::size_t endobj = text.rfind("endobj");
    if (endobj == npos || endobj < bodyStart) throw NotPlain("object " + std::to_string(number) + " does not end");
    const PdfObject o{number, text.substr(bodyStart, endobj - bodyStart)};
    if (!d.bodies.emplace(number, o.body).second) throw NotPlain("an object number is used twice");
    d.objects.push_back(o);
  }

  const auto pages = entry(bodyDictionary(d, d.root, "the catalog"), "/Pages");
  if (!pages) throw NotPlain("the catalog has no pages");
  d.pages = referenceOf(*pages, "the page tree");
  d.pagesEntries = bodyDictionary(d, d.pages, "the page tree");
  const auto kids = entry(d.pagesEntries, "/Kids");
  if (!kids) throw NotPlain("the page tree has no kids");
  std::size_t k = 0;
  if (const auto open = nextSignificant(*kids, k); !open || open->kind != Kind::ArrayOpen)
    throw NotPlain("the page tree's kids are not an array");
  while (k < kids->size()) {
    // Peeks for the closing bracket and steps back if something else comes, as valueAt must see
    // the reference from its first number.
    const std::size_t before = k;
    if (const auto close = nextSignificant(*kids, k); close && close->kind == Kind::ArrayClose) break;
    k = before;
    const int kid = referenceOf(valueAt(*kids, k), "a page");
    // A kid of type /Pages would be a nested node that can hand its own settings to its pages, so
    // it is refused.
    const auto type = entry(bodyDictionary(d, kid, "a page"), "/Type");
    if (!type || *type != "/Page") throw NotPlain("the page tree is not flat");
    d.kids.push_back(kid);
  }
  return d;
}

// Subset fonts are named "ABCDEF+Face": a name one document gave its subset may not be
// used for another document's.
class SubsetNames {
 public:
  // Forgets the renames but keeps the used tags: the same tag in the next document means another
  // subset and needs another name.
  void startDocument() { renamed_.clear(); }
  std::string nameFor(std::string_view name) {
    if (!isSubsetName(name)) return std::string(name);
    const std::string tag(name.substr(1, 6));
    // Within a document a tag maps to one new name, so the several mentions of a font still agree.
    auto found = renamed_.find(tag);
    if (found == renamed_.end()) {
      // The tag itself is tried first. If an earlier document used ABCDEF, this one's /ABCDEF+Face
      // becomes /DVAAAA+Face, provided that tag is free too.
      std::string chosen = tag;
      while (used_.count(chosen) != 0) chosen = nextTag();
      used_.insert(chosen);
      found = renamed_.emplace(tag, chosen).first;
    }
    return "/" + found->second + std::string(name.substr(7));
  }

 private:
  static bool isSubsetName(std::string_view name) {
    // The slash is part of the name, so the six capitals sit at 1 to 6 and the plus at 7. More
    // than 8 characters means that something follows the plus.
    return name.size() > 8 && name[7] == '+' &&
           std::all_of(name.begin() + 1, name.begin() + 7, [](char c) { return c >= 'A' && c <= 'Z'; });
  }
  std::string nextTag() {
    std::string tag = "DVAAAA";
    // The counter fills the last four letters in base 26, from the right: 0 gives DVAAAA, 27 gives
    // DVAABB.
    int n = counter_++;
    for (int i = 5; i >= 2 && n > 0; --i, n /= 26) tag[static_cast<std::size_t>(i)] = static_cast<char>('A' + n % 26);
    return tag;
  }
  std::set<std::string> used_;
  std::map<std::string, std::string> renamed_;
  int counter_ = 0;
};

// An object's text with its references numbered anew and its subset names made
// unique; a stream's data is copied as it stands.
std::string rewrite(std::string_view body, const std::map<int, int>& numbers, SubsetNames& names) {
  std::string out;
  out.reserve(body.size() + 16);
  struct Seen {
    std::size_t at;
    std::string_view text;
  };
  // A reference is recognised only at its R, when both numbers are already in out, so their places
  // are kept to go back to.
  std::vector<Seen> last;  // the latest significant tokens, as written out
  int depth = 0;
  std::size_t at = 0;
  while (at < body.size()) {
    const Token t = nextToken(body, at);
    if (t.kind == Kind::Space || t.kind == Kind::Comment) {
      out += t.text;
      continue;
    }
    // What follows the keyword may be any bytes and must not be read as tokens, so the rest goes
    // out in one piece. Its length is unchanged, and a /Length written as a number still holds.
    if (t.kind == Kind::Word && t.text == "stream" && depth == 0) {
      out += t.text;
      out += body.substr(at);
      return out;
    }
    if (t.kind == Kind::DictOpen || t.kind == Kind::ArrayOpen) ++depth;
    if (t.kind == Kind::DictClose || t.kind == Kind::ArrayClose) --depth;
    if (t.kind == Kind::Word && t.text == "R" && last.size() >= 2 && isWholeNumber(last[last.size() - 2].text) &&
        isWholeNumber(last.back().text)) {
      if (last.back().text != "0") throw NotPlain("a reference names an updated object");
      // The tail is whatever stands after the number. With 12 mapped to 31, out ends in "12 0 ",
      // is cut back to before the 12 and becomes "31 0 R". The list is then cleared, as its
      // positions may have shifted.
      const Seen& number = last[last.size() - 2];
      const auto found = numbers.find(objectNumber(number.text, "a reference"));
      if (found == numbers.end()) throw NotPlain("a reference names a missing object");
      const std::string tail = out.substr(number.at + number.text.size());
      out.resize(number.at);
      out += std::to_string(found->second);
      out += tail;
      out += t.text;
      last.clear();
      continue;
    }
    // The position is taken before the token is appended. Numbers are copied unchanged, so
    // text.size() is also their length in out.
    last.push_back({out.size(), t.text});
    if (last.size() > 2) last.erase(last.begin());
    out += t.kind == Kind::Name ? names.nameFor(t.text) : std::string(t.text);
  }
  return out;
}

// This line carries the version, as in "%PDF-1.4". A header without a line break is taken whole.
std::string_view firstLine(std::string_view header) { return header.substr(0, header.find_first_of("\r\n")); }

// Goes by tokens, so an R inside a string or a name does not count.
bool holdsReference(std::string_view value) {
  std::size_t at = 0;
  while (const auto t = nextSignificant(value, at))
    if (t->kind == Kind::Word && t->text == "R") return true;
  return false;
}

// The page tree's entries besides its pages and their count, as the first document's
// pages inherit them. One that names an object cannot be told equal to another
// document's, whose pages would then take the first document's object.
std::vector<std::pair<std::string, std::string>> inherited(const Entries& pagesEntries) {
  std::vector<std::pair<std::string, std::string>> kept;
  for (const auto& [key, value] : pagesEntries) {
    if (key == "/Kids" || key == "/Count") continue;
    if (holdsReference(value)) throw NotPlain("the page tree hands its pages an object");
    kept.emplace_back(key, value);
  }
  return kept;
}

}  // namespace

// Empty offsets mean that no document has been accepted yet. Texts are copied in here, because a
// parsed document's views need not outlive the call to add.
struct PdfJoiner::State {
  std::string header;
  std::vector<std::pair<std::string, std::string>> inherited;  // as the first document wrote them
  std::vector<std::pair<std::string, std::string>> pagesEntries;  // numbered anew
  int pages = 0, root = 0, info = 0;
  std::vector<int> kids;
  std::vector<std::size_t> offsets;  // of each object, by its new number - 1
  // Bytes handed to write_ so far, and so the file offset of the next piece.
  std::size_t written = 0;
  SubsetNames names;
};

PdfJoiner::PdfJoiner(std::function<void(std::string_view)> write) : write_(std::move(write)), state_(new State) {}

PdfJoiner::~PdfJoiner() = default;

// The checks and the rewriting come before the first write_, with the new objects gathered in
// chunk, so a refused document leaves no bytes in the output.
bool PdfJoiner::add(std::string_view document, std::string* why) {
  try {
    State& s = *state_;
    const Document d = parse(document);
    const bool first = s.offsets.empty();
    if (!first) {
      if (firstLine(d.header) != firstLine(s.header)) throw NotPlain("the documents are of other versions");
      // Compares the entries as written, so another order or other blanks inside a value also
      // count as a difference.
      if (inherited(d.pagesEntries) != s.inherited) throw NotPlain("the page trees hand their pages other settings");
    }
    // New numbers in the order the objects are written: the first document's page tree
    // becomes the whole document's, written at the end; the others' catalog,
    // information and page tree go.
    std::map<int, int> numbers;
    // Numbering goes on from the last number given out. After five objects, a document of six,
    // three of them its catalog, information and page tree, gets 6 to 8.
    int next = static_cast<int>(s.offsets.size());
    std::vector<const PdfObject*> kept;
    for (const PdfObject& o : d.objects) {
      if (!first && (o.number == d.root || o.number == d.info || o.number == d.pages)) continue;
      // The first document's page tree gets a number but no place in kept; its slot in offsets
      // stays 0 until finish fills it.
      numbers[o.number] = ++next;
      if (!(first && o.number == d.pages)) kept.push_back(&o);
    }
    // Pages name their parent, so the dropped page tree's number leads to the joint one. The
    // dropped catalog and information get no number, and a kept object that refers to them makes
    // rewrite throw.
    if (!first) numbers[d.pages] = s.pages;

    s.names.startDocument();
    std::string chunk;
    std::vector<std::size_t> offsets(static_cast<std::size_t>(next) - s.offsets.size(), 0);
    for (const PdfObject* o : kept) {
      const int number = numbers.at(o->number);
      // The first document's header goes out ahead of chunk but is not in written yet.
      const std::size_t before = s.written + (first ? d.header.size() : 0);
      // The vector covers this document alone: after five earlier objects, number 6 goes to index
      // 6 - 5 - 1 = 0.
      offsets[static_cast<std::size_t>(number) - s.offsets.size() - 1] = before + chunk.size();
      chunk += std::to_string(number) + " 0 obj" + rewrite(o->body, numbers, s.names) + "endobj\n";
    }
    std::vector<int> kids;
    for (int kid : d.kids) kids.push_back(numbers.at(kid));
    if (first) {
      s.header = std::string(d.header);
      s.inherited = inherited(d.pagesEntries);
      for (const auto& [key, value] : s.inherited) s.pagesEntries.emplace_back(key, rewrite(value, numbers, s.names));
      s.pages = numbers.at(d.pages);
      s.root = numbers.at(d.root);
      s.info = d.info != 0 ? numbers.at(d.info) : 0;
      write_(s.header);
      s.written += s.header.size();
    }
    write_(chunk);
    s.written += chunk.size();
    s.offsets.insert(s.offsets.end(), offsets.begin(), offsets.end());
    s.kids.insert(s.kids.end(), kids.begin(), kids.end());
    return true;
  } catch (const NotPlain& e) {
    if (why != nullptr) *why = e.what();
  } catch (const std::out_of_range&) {
    // Comes from numbers.at, for example when the first document's trailer names an information
    // object that its table does not list.
    if (why != nullptr) *why = "an object is missing";
  }
  return false;
}

bool PdfJoiner::finish(std::string* why) {
  State& s = *state_;
  if (s.offsets.empty()) {
    if (why != nullptr) *why = "there is no document";
    return false;
  }
  std::string tail;
  // The page tree starts where the output now ends.
  s.offsets[static_cast<std::size_t>(s.pages) - 1] = s.written;
  tail += std::to_string(s.pages) + " 0 obj\n<<\n";
  for (const auto& [key, value] : s.pagesEntries) tail += key + " " + value + "\n";
  tail += "/Kids [\n";
  for (int kid : s.kids) tail += std::to_string(kid) + " 0 R\n";
  tail += "]\n/Count " + std::to_string(s.kids.size()) + "\n>>\nendobj\n";

  // Taken before the table is appended to tail, so it is the table's own offset.
  const std::size_t xref = s.written + tail.size();
  // The size counts entry 0 as well, hence one more than there are objects.
  tail += "xref\n0 " + std::to_string(s.offsets.size() + 1) + "\n0000000000 65535 f \n";
  char line[32];
  // The new numbers have no gaps, so a single section holds them all. The format wants entries of
  // exactly 20 bytes, which is why the offset is padded to ten digits and a blank stands before
  // the line break.
  for (std::size_t offset : s.offsets) {
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    tail += line;
  }
  tail += "trailer\n<<\n/Size " + std::to_string(s.offsets.size() + 1) + "\n";
  if (s.info != 0) tail += "/Info " + std::to_string(s.info) + " 0 R\n";
  tail += "/Root " + std::to_string(s.root) + " 0 R\n>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  write_(tail);
  s.written += tail.size();
  return true;
}

// The first refused document ends the join and drops what was gathered. An empty list fails in
// finish.
std::optional<std::string> JoinPdfDocuments(const std::vector<std::string>& documents, std::string* why) {
  std::string out;
  PdfJoiner joiner([&](std::string_view bytes) { out += bytes; });
  for (const std::string& document : documents)
    if (!joiner.add(document, why)) return std::nullopt;
  if (!joiner.finish(why)) return std::nullopt;
  return out;
}

}  // namespace delvaris
