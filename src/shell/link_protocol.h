#pragma once

#include <string>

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
inline constexpr int kMaxLine = 4096;  // bytes of one line without its LF
}  // namespace link_protocol

// The private folder of the link's socket in the user's runtime folder, made on first
// use; empty when it cannot be made or is not the user's own (owner-only, no link).
std::string LinkFolder();
// Where the running program listens; empty without a private folder.
std::string LinkSocketPath();

}  // namespace delvaris
