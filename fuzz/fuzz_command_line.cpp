// The program's command line from untrusted bytes, split at NUL or newline into arguments:
// parsing must never crash, and answers either options or an error message (never both,
// never neither).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0' || c == '\n') {
            args.push_back(std::move(arg));
            arg.clear();
        } else {
            arg += c;
        }
    }
    if (!arg.empty()) args.push_back(std::move(arg));

    std::string error;
    const std::optional<cricket::Options> options = cricket::ParseCommandLine(args, error);
    if (options.has_value() == !error.empty()) __builtin_trap();
    if (options) {
        // Values the parser accepted stay inside the ranges the program relies on.
        if (options->scene < 0 || options->frames < 0) __builtin_trap();
        if (!(options->skill >= 0.0f && options->skill <= 1.0f)) __builtin_trap();
        for (const cricket::Screenshot& shot : options->screenshots)
            if (shot.file.empty() || shot.frame < 1) __builtin_trap();
        // A demo is the bot from the menu; a recording never overwrites the timeline it plays.
        if (options->demo && (!options->autoplay || options->scene != 0 || !options->inputScript.empty())) __builtin_trap();
        if (!options->record.empty() && options->record == options->inputScript) __builtin_trap();
    }
    return 0;
}
