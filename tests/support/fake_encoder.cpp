// Scripted stand-in for the encoder. Everything it does comes from the environment, which the
// runner hands on unchanged to its child:
//
//   FAKE_CHUNKS    output chunks separated by "|"; each is written with one write(), then the
//                  fake pauses so the reader sees it as a read of its own. The two characters
//                  "\0" stand for a zero byte. A chunk that begins with "2>" goes to standard
//                  error (without those two characters), every other one to standard output.
//   FAKE_PAUSE_MS  pause after each chunk (default 150).
//   FAKE_SLEEP_MS  sleep once before exiting (default 0).
//   FAKE_FOREVER   when set, never exits after the chunks (only a kill ends it).
//   FAKE_EXIT      exit status (default 0); "crash" makes the fake abort instead.
//   FAKE_REPORT    file to which the fake writes what it saw, one item per line:
//                  "cwd=<folder>", "stdin=<bytes readable>", then "arg=<argument>" per argument.
//   FAKE_TOUCH_LAST  when set, creates an empty file at the path of the last argument (an output).
//   FAKE_WRITE_LAST  when set, writes its text to the path of the last argument (a file cut
//                  short).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

static std::string env(const char *name)
{
    const char *v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

static int envInt(const char *name, int fallback)
{
    const std::string v = env(name);
    return v.empty() ? fallback : std::atoi(v.c_str());
}

static void writeAll(int fd, const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

static std::string unescape(const std::string &chunk)
{
    std::string out;
    for (size_t i = 0; i < chunk.size(); ++i) {
        if (chunk[i] == '\\' && i + 1 < chunk.size() && chunk[i + 1] == '0') {
            out.push_back('\0');
            ++i;
        } else {
            out.push_back(chunk[i]);
        }
    }
    return out;
}

static void writeReport(const std::string &file, int argc, char **argv)
{
    FILE *f = std::fopen(file.c_str(), "wb");
    if (!f)
        return;
    char cwd[4096] = {};
    if (!::getcwd(cwd, sizeof cwd))
        cwd[0] = '\0';
    char buffer[64];
    const ssize_t fromStdin = ::read(STDIN_FILENO, buffer, sizeof buffer);
    std::fprintf(f, "cwd=%s\nstdin=%d\n", cwd, int(fromStdin));
    for (int i = 1; i < argc; ++i)
        std::fprintf(f, "arg=%s\n", argv[i]);
    std::fclose(f);
}

int main(int argc, char **argv)
{
    const std::string report = env("FAKE_REPORT");
    if (!report.empty())
        writeReport(report, argc, argv);
    const std::string written = env("FAKE_WRITE_LAST");
    if ((!env("FAKE_TOUCH_LAST").empty() || !written.empty()) && argc > 1) {
        if (FILE *f = std::fopen(argv[argc - 1], "wb")) {
            std::fwrite(written.data(), 1, written.size(), f);
            std::fclose(f);
        }
    }

    const std::string script = env("FAKE_CHUNKS");
    const auto pause = std::chrono::milliseconds(envInt("FAKE_PAUSE_MS", 150));
    size_t start = 0;
    while (!script.empty() && start <= script.size()) {
        size_t end = script.find('|', start);
        if (end == std::string::npos)
            end = script.size();
        std::string chunk = script.substr(start, end - start);
        int fd = STDOUT_FILENO;
        if (chunk.compare(0, 2, "2>") == 0) {
            fd = STDERR_FILENO;
            chunk.erase(0, 2);
        }
        writeAll(fd, unescape(chunk));
        std::this_thread::sleep_for(pause);
        start = end + 1;
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(envInt("FAKE_SLEEP_MS", 0)));
    while (!env("FAKE_FOREVER").empty())
        std::this_thread::sleep_for(std::chrono::seconds(1));

    const std::string exitText = env("FAKE_EXIT");
    if (exitText == "crash")
        std::abort();
    return std::atoi(exitText.c_str());
}
