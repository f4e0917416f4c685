#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace delvaris {

// The link's line protocol on a local socket. Each line ends with LF (a CR before it is
// dropped); one request gets one answer line:
//   connect Delvarislnk             -> connected | refused (the connection then ends)
//   execute COMMAND                 -> accepted | rejected
//   poke DataExchange TEXT          -> ok
//   request DataExchange            -> value TEXT
// Anything else, or a request before connect, gets "error ..." and changes nothing.
namespace link_protocol {
inline constexpr char kTopic[] = "Delvarislnk";
inline constexpr char kItem[] = "DataExchange";
inline constexpr int kMaxLine = 4096;  // bytes of one line without its line end
// Bytes held per client, both ways: unread input and answers not yet taken.
inline constexpr std::size_t kMaxBuffered = 64 * 1024;
}  // namespace link_protocol

// A client's input cut into lines. It holds at most kMaxBuffered bytes: the caller reads
// no more from the client than room() allows.
class LinkLineBuffer {
 public:
  enum class Next { Line, NeedMore, TooLong };

  std::size_t room() const { return link_protocol::kMaxBuffered - held_.size(); }
  // Takes bytes up to room(); more are dropped (the caller keeps to room()).
  void append(std::string_view bytes);
  bool empty() const { return held_.empty(); }
  // The next whole line without its line end (LF, or CR LF), or why there is none: a
  // line longer than kMaxLine, with or without its end, can never be followed.
  Next next(std::string& line);

 private:
  std::string held_;
};

// One request line: its verb and the rest after the first blank.
struct LinkRequest {
  enum class Verb { Connect, Execute, Poke, Request, Unknown, BadBytes };
  Verb verb = Verb::Unknown;
  std::string argument;  // the topic, the command, or the poked text
};
// Lines with control bytes (other than tab) are refused as BadBytes; "poke" and
// "request" must name the item "DataExchange" or they are Unknown.
LinkRequest ParseLinkRequest(std::string_view line);

// The private folder of the link's socket in the user's runtime folder, made on first
// use; empty when it cannot be made or is not the user's own (owner-only, no link).
std::string LinkFolder();
// Where the running program listens; empty without a private folder.
std::string LinkSocketPath();

}  // namespace delvaris
