#pragma once
// The table of the command line's options, private to the command line: each option's
// spelling, its value, its lines in --help and how it reads into Options. The parser and
// --help are both made from it, so that an option is described once.

#include <functional>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace cricket {

// What the command line has said so far: the options, and which of them it named (a
// replay's file supplies the others, and the checks of options that only make sense
// together need to know).
struct OptionReading {
    Options options;
    bool sceneGiven = false;
    bool framesGiven = false;
    bool seedGiven = false;
    bool teamGiven = false;
    bool modeGiven = false;
};

// Whether an option takes a value, and where: none (a switch), the next argument
// (--scene 3), or an optional one after '=' (--autoplay=perfect).
enum class OptionValue { None, Next, AfterEquals };

struct CommandLineOption {
    std::string name;                        // "--scene"
    OptionValue value = OptionValue::None;
    std::string placeholder{};               // the value in --help: "N", "FILE"
    std::string needs{};                     // what a missing value is called: "a scene number"
    std::string help;                        // the --help text, its lines joined by '\n'
    // Reads the option, with its value (nullptr for none), into `reading`; false, with
    // `error` naming the option and the value, on a bad value.
    std::function<bool(const CommandLineOption& option, const std::string* value, OptionReading& reading,
                       std::string& error)>
        read;
    std::string alias{};                     // another spelling, not shown in --help ("-h")
};

// Every option, in the order --help lists them.
const std::vector<CommandLineOption>& CommandLineOptions();

}  // namespace cricket
