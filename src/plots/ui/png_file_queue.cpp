/*
 * One worker thread takes pictures off a bounded queue and writes each to its PNG file while the
 * caller goes on adding. A single mutex guards the queue, the results and both flags. A single
 * condition variable serves all waiters, so each one wakes on any change and tests its own
 * condition again.
 */
#include "plots/ui/png_file_queue.h"

#include <algorithm>

#include "plots/ui/image_png.h"

namespace delvaris {

PngFileQueue::PngFileQueue(std::size_t waiting) : waiting_(std::max<std::size_t>(waiting, 1)) {
  worker_ = std::thread([this] { run(); });
}

PngFileQueue::~PngFileQueue() {
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void PngFileQueue::add(QString path, QImage image) {
  std::unique_lock<std::mutex> hold(mutex_);
  changed_.wait(hold, [this] { return todo_.size() < waiting_; });
  todo_.emplace_back(std::move(path), std::move(image));
  hold.unlock();
  changed_.notify_all();
}

std::vector<PngFileQueue::Written> PngFileQueue::done(bool wait) {
  std::unique_lock<std::mutex> hold(mutex_);
  if (wait) changed_.wait(hold, [this] { return todo_.empty() && !writing_; });
  std::vector<Written> out;
  out.swap(done_);
  return out;
}

void PngFileQueue::run() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    changed_.wait(hold, [this] { return stop_ || !todo_.empty(); });
    if (todo_.empty()) return;  // stopped with nothing left
    auto [path, image] = std::move(todo_.front());
    todo_.pop_front();
    // Set under the same lock as the pop: otherwise done(true) could find the queue empty and
    // return while this picture is still unwritten.
    writing_ = true;
    hold.unlock();
    changed_.notify_all();  // room for the next picture
    Written written{path, {}};
    WritePngFile(path, image, &written.error);
    image = QImage();  // freed here, not under the lock
    hold.lock();
    writing_ = false;
    done_.push_back(std::move(written));
    changed_.notify_all();
  }
}

}  // namespace delvaris
