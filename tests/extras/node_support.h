// Runs node for the tests that check Parquet files with independent tools
// (hyparquet, DuckDB, parquet-wasm), its output gathered for the failure
// message.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace node_test {

struct TNodeRun {
  bool Started = false;  // false when node is missing or cannot start
  int Status = -1;       // the exit status; -1 when node did not exit normally
  std::string Output;    // standard output and errors, or why node did not start
};

// Runs node (the path the build found, empty when it found none) with the
// arguments and waits for it.
inline TNodeRun RunNode(const std::string& Node, const std::vector<std::string>& Arguments) {
  TNodeRun run;
  if (Node.empty() || ::access(Node.c_str(), X_OK) != 0) {
    run.Output = "node is not installed. Install it with scripts/setup.sh (Debian's nodejs and npm), then "
                 "configure the build again; the build installs the test tools.";
    return run;
  }
  std::vector<std::string> args = {Node};
  args.insert(args.end(), Arguments.begin(), Arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (::pipe(out) != 0) {
    run.Output = std::string("no pipe for node's output: ") + std::strerror(errno);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, Node.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  char buffer[4096];
  for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) {
      run.Output.append(buffer, static_cast<size_t>(n));
    } else if (errno != EINTR) {
      break;
    }
  }
  ::close(out[0]);
  if (spawned != 0) {
    run.Output = std::string("node cannot be started: ") + std::strerror(spawned);
    return run;
  }
  run.Started = true;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace node_test
