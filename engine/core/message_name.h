#pragma once
// Names of by-name messages, made once and compared as integers:
//
//   static const MessageName kHit("Hit");
//   object.Send(kHit);
//
// Making one interns its text: every MessageName of the same text has the same id, for
// the whole run. Sends by a plain string intern the string on first use. Names are made
// and used on the main thread, as messages are.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class MessageName {
public:
    explicit MessageName(std::string_view text);

    // Dense, from 0, in the order the texts were first seen.
    uint32_t Id() const { return id_; }
    const std::string& Text() const { return *text_; }
    friend bool operator==(MessageName a, MessageName b) { return a.id_ == b.id_; }

    // How many names have been made.
    static uint32_t Count();

private:
    uint32_t id_;
    const std::string* text_;  // the interned text, alive for the whole run
};

}  // namespace engine
