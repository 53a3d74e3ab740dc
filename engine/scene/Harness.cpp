#include "engine/scene/Harness.h"

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

Harness::Harness(std::function<void(World&)> setup) : setup_(std::move(setup)) {
  std::string tmpl = (fs::temp_directory_path() / "dinoherd-run-XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  folder_ = mkdtemp(buf.data()) ? std::string(buf.data()) : tmpl;
  world_ = Make();
}

Harness::~Harness() {
  world_.reset();
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

std::unique_ptr<World> Harness::Make() {
  auto w = std::make_unique<World>(World::Options::At(folder_));
  if (setup_) setup_(*w);
  return w;
}

World& Harness::Relaunch() {
  world_->Quit();
  world_.reset();
  world_ = Make();
  return *world_;
}

World& Harness::RelaunchAfterCrash() {
  // Dropping the pending writes first keeps the world's own teardown flush
  // from saving them.
  world_->prefs().DropPending();
  world_.reset();
  world_ = Make();
  return *world_;
}

int Harness::RunInChild(const std::function<void(World&)>& fn) {
  pid_t pid = fork();
  if (pid == 0) {
    {
      auto w = Make();
      fn(*w);
      w->Quit();
    }
    _exit(0);
  }
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  return status;
}

}  // namespace eng
