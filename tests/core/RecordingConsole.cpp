// A stand-in for the console library that writes every call into the file named by QUARVEL_CONSOLE_RECORD, one line
// each. Built twice: with all three exports, and with RECORDING_CONSOLE_INIT_ONLY only InitializePelkConsole.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Record(const char *line)
{
    const char *path = std::getenv("QUARVEL_CONSOLE_RECORD");
    if (!path)
        return;
    if (FILE *file = std::fopen(path, "a")) {
        std::fputs(line, file);
        std::fputc('\n', file);
        std::fclose(file);
    }
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t InitializePelkConsole()
{
    Record("Initialize");
    return 1;
}

#ifndef RECORDING_CONSOLE_INIT_ONLY
__attribute__((visibility("default"))) int32_t ShowPelkConsole(int32_t handle, int32_t reserved, int32_t languageId)
{
    char line[96];
    std::snprintf(line, sizeof line, "Show %d %d %d", int(handle), int(reserved), int(languageId));
    Record(line);
    return 1;
}

__attribute__((visibility("default"))) int32_t UnInitializePelkConsole()
{
    Record("UnInitialize");
    return 1;
}
#endif
}
