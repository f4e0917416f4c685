#pragma once

#include <QImage>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace delvaris {

// Pictures written to PNG files on a thread of their own while the caller draws the
// next: for small pictures encoding a file and waiting for the disk to confirm it take
// about as long as drawing. At most `waiting` pictures wait; add() holds the caller
// back beyond that, so that memory stays bounded whatever the disk's speed.
class PngFileQueue {
 public:
  struct Written {
    QString path;
    QString error;  // empty when written
  };

  explicit PngFileQueue(std::size_t waiting = 4);
  // Writes whatever still waits, then stops.
  ~PngFileQueue();
  PngFileQueue(const PngFileQueue&) = delete;
  PngFileQueue& operator=(const PngFileQueue&) = delete;

  void add(QString path, QImage image);
  // The pictures written since the last call, in the order they were added; with
  // wait, once every picture added has been written.
  std::vector<Written> done(bool wait = false);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<QString, QImage>> todo_;
  std::vector<Written> done_;
  std::size_t waiting_;
  bool writing_ = false;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace delvaris
