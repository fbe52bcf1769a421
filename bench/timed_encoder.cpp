// Stands in for the encoder, or for its prober, in a benchmark: runs the real one with the same
// arguments (MERGE_BENCH_FFPROBE when this stand-in is started as "ffprobe", else
// MERGE_BENCH_FFMPEG) and appends "<start> <end> <cpu seconds> <kind>" of that run to
// MERGE_BENCH_LOG, so the time between runs can be told from the time in them. The kind is
// "probe" for the prober or when MERGE_BENCH_KIND says so (the encoder's console probe), else
// "encode". Passes the exit status on.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace
{
double now()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
} // namespace

int main(int argc, char **argv)
{
    const char *slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    const bool prober = std::strcmp(slash ? slash + 1 : argc > 0 ? argv[0] : "", "ffprobe") == 0;
    const char *variable = prober ? "MERGE_BENCH_FFPROBE" : "MERGE_BENCH_FFMPEG";
    const char *encoder = std::getenv(variable);
    const char *log = std::getenv("MERGE_BENCH_LOG");
    if (!encoder || !log) {
        std::fprintf(stderr, "timed_encoder: %s and MERGE_BENCH_LOG must be set\n", variable);
        return 127;
    }
    const char *kind = std::getenv("MERGE_BENCH_KIND");
    if (!kind || !*kind)
        kind = prober ? "probe" : "encode";
    const double start = now();
    const pid_t child = fork();
    if (child == 0) {
        argv[0] = const_cast<char *>(encoder);
        execv(encoder, argv);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0)
        return 127;
    const double end = now();
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (FILE *out = std::fopen(log, "a")) {
        std::fprintf(out, "%.6f %.6f %.3f %s\n", start, end, cpu, kind);
        std::fclose(out);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
