// Any bytes a link client sends go through the line protocol and the command language
// without a crash or a hang: lines cut and refused, verbs parsed, conversations opened,
// commands and pokes run against a shell whose window only counts what it was asked.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/link_protocol.h"
#include "shell/remote_link.h"
#include "support/fake_shell_host.h"

namespace {

class CountingLinkHost final : public delvaris::LinkHost {
 public:
  void minimisePlotWindows() override {}
  void unloadLinkWindows(int16_t, int) override {}
  void showLinkPlot(int16_t, int) override {}
  void setMainWindowState(delvaris::LinkWindowState) override {}
  void quitSoon() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace delvaris;
  SilentPrompter silent;
  HoldablePrompter prompter(silent);
  Standards standards;
  test::FakeHost shellHost;
  CountingLinkHost linkHost;
  ShellModel shell(prompter, standards, NumberLocale::point(), shellHost);
  RemoteLink link(shell, standards, prompter, linkHost);

  std::string_view rest(reinterpret_cast<const char*>(data), size);
  LinkLineBuffer input;
  bool open = false;
  while (true) {
    const std::size_t take = std::min(rest.size(), input.room());
    input.append(rest.substr(0, take));
    rest.remove_prefix(take);
    std::string line;
    const LinkLineBuffer::Next next = input.next(line);
    if (next != LinkLineBuffer::Next::Line) break;  // more needed, or the connection ends
    const LinkRequest request = ParseLinkRequest(line);
    bool cancel = true;
    switch (request.verb) {
      case LinkRequest::Verb::Connect:
        if (!open && request.argument == link_protocol::kTopic) {
          link.LinkOpen(cancel);
          open = !cancel;
        }
        break;
      case LinkRequest::Verb::Execute:
        if (open) link.LinkExecute(request.argument, cancel);
        break;
      case LinkRequest::Verb::Poke:
        if (open) link.pokeDataExchange(request.argument);
        break;
      case LinkRequest::Verb::Request: (void)link.DataExchange(); break;
      default: break;
    }
  }
  if (open) link.LinkClose();
  return 0;
}
