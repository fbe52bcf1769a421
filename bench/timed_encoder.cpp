// Stands in for the encoder in a benchmark: runs the real one (MERGE_BENCH_FFMPEG) with the same
// arguments and appends "<start> <end> <cpu seconds>" of that run to MERGE_BENCH_LOG, so the
// time between runs can be told from the time in them. Passes the exit status on.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
    const char *encoder = std::getenv("MERGE_BENCH_FFMPEG");
    const char *log = std::getenv("MERGE_BENCH_LOG");
    if (!encoder || !log) {
        std::fprintf(stderr, "timed_encoder: MERGE_BENCH_FFMPEG and MERGE_BENCH_LOG must be set\n");
        return 127;
    }
    (void)argc;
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
        std::fprintf(out, "%.6f %.6f %.3f\n", start, end, cpu);
        std::fclose(out);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
