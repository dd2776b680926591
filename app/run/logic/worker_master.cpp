// The main program's side of a run played by worker processes; see worker_master.h.
#include "app/run/logic/worker_master.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/run/logic/share_planner.h"
#include "common/records/file_io.h"
#include "common/run/run_inputs.h"
#include "common/services/worker_processes.h"

extern char** environ;

namespace zb {
namespace fs = std::filesystem;

namespace {

constexpr auto kStopWait = std::chrono::seconds(5);
constexpr auto kPollPause = std::chrono::milliseconds(10);
constexpr int kReadAttempts = 100;
// The most of a worker's error output kept: its last characters.
constexpr std::size_t kErrorTextKept = 4000;
constexpr const char* kDataFolderVariable = "ZB_DATA_DIR";
constexpr const char* kDeletedSuffix = " (deleted)";
constexpr std::size_t kTokenBytes = 16;

double roundHalfEven(double x) {
    return std::nearbyint(x);
}

// ---- The record file: one line per worker, "<pid> <start time> <token> <program>" ----

void writeRecord(const fs::path& record, const std::vector<RecordedWorker>& entries) {
    if (entries.empty()) {
        std::error_code ec;
        fs::remove(record, ec);
        return;
    }
    std::string text;
    for (const RecordedWorker& w : entries)
        text += std::to_string(w.pid) + " " + std::to_string(w.startTime) + " " + w.token + " " +
                w.program.string() + "\n";
    writeFileAtomic(record, Bytes(text.begin(), text.end()));
}

void addToRecord(const fs::path& record, const RecordedWorker& worker) {
    std::vector<RecordedWorker> entries = readWorkerRecord(record);
    entries.push_back(worker);
    writeRecord(record, entries);
}

// Best effort: an entry left behind is harmless, since the clean-up checks
// every process before it signals it. Entries of processes that have gone
// (their removal could not be written, the data folder being full) go too,
// so that the file goes with the last worker.
void removeFromRecord(const fs::path& record, pid_t pid) {
    try {
        std::vector<RecordedWorker> entries = readWorkerRecord(record);
        std::erase_if(entries, [&](const RecordedWorker& w) {
            return w.pid == pid || (::kill(w.pid, 0) != 0 && errno == ESRCH);
        });
        writeRecord(record, entries);
    } catch (const std::exception&) {
    }
}

// The program a running process executes, as the system reports it.
std::optional<fs::path> processProgram(pid_t pid) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    if (ec) return std::nullopt;
    return exe;
}

bool sameProgram(const fs::path& running, const fs::path& recorded) {
    const std::string r = running.string();
    return r == recorded.string() || r == recorded.string() + kDeletedSuffix;
}

// The environment of a worker: ours, with the data folder we use, its token
// and the run's settings file when the run has its own copy (never one of
// ours).
std::vector<std::string> workerEnvironment(const fs::path& dataFolder, const std::string& token,
                                           const std::string& runSettings) {
    std::vector<std::string> env;
    const std::string folder = std::string(kDataFolderVariable) + "=";
    const std::string secret = std::string(kWorkerTokenVariable) + "=";
    const std::string copy = std::string(kRunSettingsVariable) + "=";
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, folder.c_str(), folder.size()) != 0 &&
            std::strncmp(*e, secret.c_str(), secret.size()) != 0 &&
            std::strncmp(*e, copy.c_str(), copy.size()) != 0)
            env.emplace_back(*e);
    env.push_back(folder + dataFolder.string());
    env.push_back(secret + token);
    if (!runSettings.empty()) env.push_back(copy + runSettings);
    return env;
}

// A fresh random token: 128 bits from the system, in hexadecimal.
std::string newToken() {
    unsigned char bytes[kTokenBytes];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("no random token: ") + std::strerror(errno));
        }
        got += static_cast<std::size_t>(n);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        token += kHex[b >> 4];
        token += kHex[b & 0xF];
    }
    return token;
}

// Whether the process's environment, as it was started, holds `token`.
// Only a process of this user can be read so.
bool carriesToken(pid_t pid, const std::string& token) {
    if (token.size() != 2 * kTokenBytes) return false;
    std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    if (!in) return false;
    const std::string wanted = std::string(kWorkerTokenVariable) + "=" + token;
    std::string entry;
    while (std::getline(in, entry, '\0'))
        if (entry == wanted) return true;
    return false;
}

bool ownProcess(pid_t pid) {
    struct stat info {};
    if (::stat(("/proc/" + std::to_string(pid)).c_str(), &info) != 0) return false;
    return info.st_uid == ::geteuid();
}

constexpr int kSignalBase = 128;  // a status above it: ended by the signal of the difference

int statusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) return kSignalBase + WTERMSIG(waitStatus);
    return -1;
}

}  // namespace

std::optional<int> signalThatEnded(int exitStatus) {
    if (exitStatus <= kSignalBase) return std::nullopt;
    return exitStatus - kSignalBase;
}

// ---- Shares ----

int workerCountForThreads(int threadsSetting) {
    int n = threadsSetting <= 0 ? 4 : threadsSetting;
    if (n > 2) n -= 1;
    if (n > 4) n -= 1;
    return n;
}

std::variant<WorkerShares, std::string> splitShares(double millions, int workers) {
    // Rounds that are not a number, or more millions than a share can count
    // (only damaged results give them: an Extend of an archived run whose
    // rounds are damaged), are never converted into shares.
    if (!std::isfinite(millions))
        return std::string(
            "The rounds to play are not a number of rounds that can be played (the run's results may be "
            "damaged). No worker was started.");
    int n = std::max(workers, 1);
    // A worker takes a share of at most kMostShareMillions chunks (a 32-bit
    // count); a run whose shares would be larger is refused before any
    // worker starts.
    const std::string tooMany = "The rounds to play are too many for the worker processes: each takes at most " +
                                std::to_string(protocol::kMostShareMillions) +
                                " millions of rounds. No worker was started.";
    if (std::fabs(millions) > static_cast<double>(protocol::kMostShareMillions) * n) return tooMany;
    // The shares in chunks of 1,000,000 rounds, worker 1's with the fraction.
    const run::SharePlan plan = run::planShares(millions, n, run::kSimulationShares);
    const double first = plan.firstShare;
    if (roundHalfEven(first) > protocol::kMostShareMillions) return tooMany;
    if (roundHalfEven(first) < 1)
        return std::string(
            "The rounds to play come to less than one chunk of 1,000,000 rounds; enter at least "
            "1,000,000 rounds. No worker was started.");
    return WorkerShares{plan.workers, first, plan.share};
}

std::string workerCommandLine(int number, const WorkerShares& shares) {
    if (number != 1) return std::to_string(number) + "," + std::to_string(shares.share);
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, shares.firstShare, std::chars_format::fixed);
    if (error != std::errc()) return "1," + std::to_string(static_cast<long long>(shares.firstShare));
    return "1," + std::string(text, end);
}

// ---- The workers ----

fs::path workerRecordFile(const fs::path& dataFolder) {
    return dataFolder / kWorkerRecordFileName;
}

WorkerMaster::WorkerMaster(fs::path program, fs::path dataFolder, fs::path record, WorkerProcesses* registry)
    : program_(std::move(program)),
      dataFolder_(std::move(dataFolder)),
      record_(std::move(record)),
      registry_(registry) {}

WorkerMaster::~WorkerMaster() {
    // Closing their input stops the workers at their next yield.
    for (auto& [number, w] : workers_)
        if (w.input >= 0) {
            ::close(w.input);
            w.input = -1;
        }
    waitForAll(std::chrono::duration_cast<std::chrono::milliseconds>(kStopWait));
    KillWorkerProcesses();
}

void WorkerMaster::closeChannels(Worker& w) {
    if (w.input >= 0) ::close(w.input);
    if (w.output >= 0) ::close(w.output);
    if (w.errors >= 0) ::close(w.errors);
    w.input = w.output = w.errors = -1;
}

std::string WorkerMaster::start(int number, const std::string& commandLine, const std::string& runSettings) {
    recordFoundNoRoom_ = false;
    if (number < 1) return "Worker numbers start at 1.";
    if (isAlive(number)) return "Worker " + std::to_string(number) + " is running already.";

    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    int errors[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0 || ::pipe2(output, O_CLOEXEC) != 0 ||
        ::pipe2(errors, O_CLOEXEC) != 0) {
        const std::string why = std::strerror(errno);
        for (int fd : {input[0], input[1], output[0], output[1], errors[0], errors[1]})
            if (fd >= 0) ::close(fd);
        return "Worker " + std::to_string(number) + " could not be started: " + why;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    std::string token;
    try {
        token = newToken();
    } catch (const std::exception& e) {
        for (int fd : {input[0], input[1], output[0], output[1], errors[0], errors[1]})
            ::close(fd);
        return "Worker " + std::to_string(number) + " could not be started: " + e.what();
    }
    std::vector<std::string> env = workerEnvironment(dataFolder_, token, runSettings);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string programText = program_.string();
    std::string argument = commandLine;
    char* argv[] = {programText.data(), argument.data(), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, programText.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[1]);
    ::close(output[1]);
    ::close(errors[1]);
    if (spawned != 0) {
        ::close(input[0]);
        ::close(output[0]);
        ::close(errors[0]);
        return "The worker program " + programText + " could not be started: " + std::strerror(spawned);
    }
    ::fcntl(output[0], F_SETFL, ::fcntl(output[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(errors[0], F_SETFL, ::fcntl(errors[0], F_GETFL) | O_NONBLOCK);

    Worker& w = workers_[number];
    w = Worker{};
    w.pid = pid;
    w.input = input[0];
    w.output = output[0];
    w.errors = errors[0];

    // Recorded before anything else, so that a crash from here on leaves the
    // worker findable.
    try {
        // A worker that is ending already cannot be read, and leaves nothing
        // to record once it has ended.
        std::optional<std::uint64_t> started;
        std::optional<fs::path> running;
        for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
            started = processStartTime(pid);
            running = processProgram(pid);
            if (started && running) break;
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                collect(number, w, status);
                return {};
            }
            std::this_thread::sleep_for(kPollPause);
        }
        if (!started || !running) throw std::runtime_error("its process cannot be read");
        addToRecord(record_, {pid, *started, token, *running});
        if (registry_) registry_->RegisterWorkerProcess(pid);
    } catch (const std::exception& e) {
        // Stopped here, by this master: the worker counts as never started,
        // not as one a signal from outside ended.
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        collect(number, w, status);
        workers_.erase(number);
        recordFoundNoRoom_ = noRoomLeft(e);
        return "Worker " + std::to_string(number) + " could not be recorded in " + record_.string() + ": " +
               e.what() + ". It was not started.";
    }
    return {};
}

bool WorkerMaster::send(int number, const protocol::Message& message) {
    if (!isAlive(number)) return false;
    Worker& w = workers_.at(number);
    if (w.input < 0) return false;
    const std::string line = protocol::format(message) + "\n";
    const ssize_t sent = ::send(w.input, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    const bool taken = sent == static_cast<ssize_t>(line.size());
    if (taken && std::holds_alternative<protocol::Abort>(message)) w.abortSent = true;
    return taken;
}

int WorkerMaster::sendAll(const protocol::Message& message) {
    int taken = 0;
    for (int number : aliveWorkers())
        if (send(number, message)) ++taken;
    return taken;
}

void WorkerMaster::collect(int number, Worker& w, int status) {
    drain(number, w);
    closeChannels(w);
    w.exitStatus = status < 0 ? -1 : statusOf(status);
    removeFromRecord(record_, w.pid);
    if (registry_) registry_->UnregisterWorkerProcess(w.pid);
}

bool WorkerMaster::isAlive(int number) {
    auto it = workers_.find(number);
    if (it == workers_.end() || it->second.exitStatus) return false;
    Worker& w = it->second;
    int status = 0;
    const pid_t done = ::waitpid(w.pid, &status, WNOHANG);
    if (done == 0) {
        // A worker that writes much to its error output is never held up
        // by a full pipe.
        drainErrors(w);
        return true;
    }
    collect(number, w, done == w.pid ? status : -1);
    return false;
}

std::vector<int> WorkerMaster::aliveWorkers() {
    std::vector<int> alive;
    for (auto& [number, w] : workers_)
        if (isAlive(number)) alive.push_back(number);
    return alive;
}

std::optional<int> WorkerMaster::exitStatus(int number) const {
    auto it = workers_.find(number);
    if (it == workers_.end()) return std::nullopt;
    return it->second.exitStatus;
}

std::vector<pid_t> WorkerMaster::aliveProcessIds() {
    std::vector<pid_t> ids;
    for (int number : aliveWorkers())
        ids.push_back(workers_.at(number).pid);
    return ids;
}

std::optional<pid_t> WorkerMaster::processId(int number) const {
    auto it = workers_.find(number);
    if (it == workers_.end() || it->second.exitStatus) return std::nullopt;
    return it->second.pid;
}

bool WorkerMaster::abortSent(int number) const {
    auto it = workers_.find(number);
    return it != workers_.end() && it->second.abortSent;
}

std::string WorkerMaster::errorOutput(int number) const {
    auto it = workers_.find(number);
    return it == workers_.end() ? std::string() : it->second.errorText;
}

void WorkerMaster::drainErrors(Worker& w) {
    if (w.errors < 0) return;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(w.errors, buffer, sizeof buffer);
        if (n <= 0) break;
        w.errorText.append(buffer, static_cast<std::size_t>(n));
    }
    if (w.errorText.size() > kErrorTextKept) w.errorText.erase(0, w.errorText.size() - kErrorTextKept);
}

void WorkerMaster::drain(int number, Worker& w) {
    drainErrors(w);
    if (w.output < 0) return;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(w.output, buffer, sizeof buffer);
        if (n <= 0) return;
        for (const std::string& line : w.lines.append(std::string_view(buffer, static_cast<std::size_t>(n))))
            if (auto m = protocol::parse(line)) received_.emplace_back(number, *m);
    }
}

std::vector<std::pair<int, protocol::Message>> WorkerMaster::receive() {
    for (auto& [number, w] : workers_)
        drain(number, w);
    return std::exchange(received_, {});
}

void WorkerMaster::forgetEnded() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (isAlive(it->first)) {
            ++it;
            continue;
        }
        const int number = it->first;
        std::erase_if(received_, [number](const auto& message) { return message.first == number; });
        it = workers_.erase(it);
    }
}

void WorkerMaster::KillWorkerProcesses() {
    for (auto& [number, w] : workers_) {
        if (w.exitStatus) continue;
        int status = 0;
        pid_t done = ::waitpid(w.pid, &status, WNOHANG);
        if (done == 0) {
            // Still our child and not collected, so the id is still its own.
            ::kill(w.pid, SIGKILL);
            done = ::waitpid(w.pid, &status, 0);
        }
        collect(number, w, done == w.pid ? status : -1);
    }
}

bool WorkerMaster::waitForAll(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (aliveWorkers().empty()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPollPause);
    }
}

// ---- Record and clean-up ----

std::vector<RecordedWorker> readWorkerRecord(const fs::path& record) {
    std::vector<RecordedWorker> entries;
    std::ifstream in(record);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long long pid = 0;
        std::uint64_t startTime = 0;
        std::string token;
        if (!(fields >> pid >> startTime >> token) || pid <= 1 || pid > INT32_MAX) continue;
        std::string program;
        std::getline(fields >> std::ws, program);
        if (program.empty() || program.front() != '/') continue;
        entries.push_back({static_cast<pid_t>(pid), startTime, token, fs::path(program)});
    }
    return entries;
}

std::optional<std::uint64_t> processStartTime(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return std::nullopt;
    // The command name may hold blanks and brackets: the fields after it
    // start after its last ')', with field 3 (the state). The start time is
    // field 22.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    constexpr int kFieldsBeforeStartTime = 22 - 3;
    for (int i = 0; i < kFieldsBeforeStartTime; ++i)
        if (!(fields >> field)) return std::nullopt;
    std::uint64_t start = 0;
    if (!(fields >> start)) return std::nullopt;
    return start;
}

int endLeftoverWorkers(const fs::path& record, const fs::path& workerProgram) {
    int ended = 0;
    try {
        std::error_code ec;
        fs::path program = fs::weakly_canonical(workerProgram, ec);
        if (ec) program = workerProgram;
        for (const RecordedWorker& w : readWorkerRecord(record)) {
            // What the line says is checked against the system, never
            // believed: the program the line names is not even looked at.
            const auto started = processStartTime(w.pid);
            if (!started || *started != w.startTime || !ownProcess(w.pid)) continue;
            const auto running = processProgram(w.pid);
            if (!running || !sameProgram(*running, program)) continue;
            if (!carriesToken(w.pid, w.token)) continue;
            // The start time once more: the id still names the process checked.
            if (processStartTime(w.pid) != w.startTime) continue;
            if (::kill(w.pid, SIGKILL) == 0) ++ended;
        }
        writeRecord(record, {});
    } catch (const std::exception&) {
    }
    return ended;
}

namespace {

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id in a worker's temporary file name
// ".xxx<i>.SZZ.tmp<pid>_<n>", or nothing for any other name.
std::optional<pid_t> workerTempFileProcess(std::string_view name) {
    constexpr std::string_view kStart = ".xxx";
    constexpr std::string_view kMiddle = ".SZZ.tmp";
    if (!name.starts_with(kStart)) return std::nullopt;
    name.remove_prefix(kStart.size());
    const auto middle = name.find(kMiddle);
    if (middle == std::string_view::npos || !allDigits(name.substr(0, middle))) return std::nullopt;
    name.remove_prefix(middle + kMiddle.size());
    const auto underscore = name.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const std::string_view pid = name.substr(0, underscore);
    if (!allDigits(pid) || !allDigits(name.substr(underscore + 1))) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
    if (error != std::errc() || end != pid.data() + pid.size() || value > INT32_MAX) return std::nullopt;
    return static_cast<pid_t>(value);
}

}  // namespace

int removeWorkerTempFiles(const fs::path& dataFolder, const std::vector<pid_t>& running) {
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(dataFolder, ec);
    if (ec) return 0;
    for (const fs::directory_entry& entry : it) {
        const auto pid = workerTempFileProcess(entry.path().filename().string());
        if (!pid || std::find(running.begin(), running.end(), *pid) != running.end()) continue;
        std::error_code kind;
        if (!entry.is_regular_file(kind)) continue;
        if (fs::remove(entry.path(), kind)) ++removed;
    }
    return removed;
}

void cleanUpAfterEarlierRun(const fs::path& dataFolder, const fs::path& workerProgram) {
    endLeftoverWorkers(workerRecordFile(dataFolder), workerProgram);
    removeWorkerTempFiles(dataFolder);
}

}  // namespace zb
