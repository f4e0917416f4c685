/*
 * Feeds bytes and finished lines to the two steps that turn a link's input into requests.
 * LinkLineBuffer takes bytes in through append() and gives lines out through next(), which answers
 * Line, NeedMore or TooLong. ParseLinkRequest takes a line without its ending and splits it into a
 * verb and an argument.
 */
#include "shell/link_protocol.h"

#include <gtest/gtest.h>

#include <string>

namespace delvaris {
namespace {

using Next = LinkLineBuffer::Next;

// Lines at and around the limit, with and without CR, whole or still coming.
TEST(LinkLineBuffer, CutsLinesAndRefusesThoseOverTheLimit) {
  // The limit counts the text without its ending, and a single CR before the LF belongs to the
  // ending. So max + "\r\n" is still a line, while max + "\r\r\n" keeps one CR in the text and is
  // one byte over.
  const std::string max(link_protocol::kMaxLine, 'x');
  const struct {
    std::string bytes;
    Next first;
    std::string line;
  } cases[] = {
      {"connect Delvarislnk\n", Next::Line, "connect Delvarislnk"},
      {"execute PLOT:2D\r\n", Next::Line, "execute PLOT:2D"},
      {"\n", Next::Line, ""},
      {"request Data", Next::NeedMore, ""},
      {max + "\n", Next::Line, max},
      {max + "\r\n", Next::Line, max},
      {max + "\r", Next::NeedMore, ""},  // its LF may still come
      {max, Next::NeedMore, ""},
      {max + "y\n", Next::TooLong, ""},
      {max + "y", Next::TooLong, ""},    // known too long before its end comes
      {max + "y\r\n", Next::TooLong, ""},
      {max + "\r\r\n", Next::TooLong, ""},
  };
  for (const auto& c : cases) {
    LinkLineBuffer buffer;
    buffer.append(c.bytes);
    std::string line;
    EXPECT_EQ(buffer.next(line), c.first) << c.bytes.size();
    EXPECT_EQ(line, c.line) << c.bytes.size();
  }
}

TEST(LinkLineBuffer, HoldsNoMoreThanItsRoomAndGivesLinesInOrder) {
  LinkLineBuffer buffer;
  // One append carries two whole lines and the start of a third: "c" must stay in the buffer until
  // the LF comes with a later append.
  buffer.append("a\nb\r\nc");
  std::string line;
  ASSERT_EQ(buffer.next(line), Next::Line);
  EXPECT_EQ(line, "a");
  ASSERT_EQ(buffer.next(line), Next::Line);
  EXPECT_EQ(line, "b");
  EXPECT_EQ(buffer.next(line), Next::NeedMore);
  buffer.append("\n");
  ASSERT_EQ(buffer.next(line), Next::Line);
  EXPECT_EQ(line, "c");
  EXPECT_TRUE(buffer.empty());

  // The buffer is empty here and is offered twice kMaxBuffered, so room() must stop at exactly 0.
  buffer.append(std::string(2 * link_protocol::kMaxBuffered, '\n'));
  EXPECT_EQ(buffer.room(), 0u);
}

TEST(ParseLinkRequest, VerbsAndTheirArguments) {
  using Verb = LinkRequest::Verb;
  // DataExchange must match as a whole word, verbs match in lower case only, and a blank must
  // follow them. ESC and NUL give BadBytes, a tab only Unknown. The NUL case passes its length,
  // 15, because a plain literal would end at the NUL.
  const struct {
    std::string line;
    Verb verb;
    std::string argument;
  } cases[] = {
      {"connect Delvarislnk", Verb::Connect, "Delvarislnk"},
      {"connect", Verb::Connect, ""},
      {"execute FILE:/a b.map", Verb::Execute, "FILE:/a b.map"},
      {"poke DataExchange PLOT:2D", Verb::Poke, "PLOT:2D"},
      {"poke DataExchange", Verb::Poke, ""},
      {"poke DataExchangeX PLOT:2D", Verb::Unknown, ""},
      {"poke Elsewhere PLOT:2D", Verb::Unknown, ""},
      {"request DataExchange", Verb::Request, ""},
      {"request DataExchange x", Verb::Unknown, ""},
      {"EXECUTE PLOT:2D", Verb::Unknown, ""},
      {"execute\tPLOT:2D", Verb::Unknown, ""},
      {"execute \x1b[2J", Verb::BadBytes, ""},
      {std::string("execute FILE:\0x", 15), Verb::BadBytes, ""},
      {"", Verb::Unknown, ""},
  };
  for (const auto& c : cases) {
    const LinkRequest r = ParseLinkRequest(c.line);
    EXPECT_EQ(r.verb, c.verb) << c.line;
    EXPECT_EQ(r.argument, c.argument) << c.line;
  }
}

}  // namespace
}  // namespace delvaris
