#pragma once

// What the game tells on its error stream quotes the player's own text: arguments, paths, names from
// files. Written through this, a control character in any of them reaches the terminal as an escape
// (ESC as \x1b, a tab as \t), never raw; the line breaks of the messages themselves stay.

#include <ostream>
#include <streambuf>
#include <string>

#include "platform/services/printable_text.h"

namespace app {

class PrintableStream {
  public:
    explicit PrintableStream(std::ostream& target) : buffer_(*target.rdbuf()), stream_(&buffer_) {}
    std::ostream& stream() { return stream_; }

  private:
    class Buffer final : public std::streambuf {
      public:
        explicit Buffer(std::streambuf& target) : target_(target) {}

      protected:
        int_type overflow(int_type c) override {
            if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
            const char ch = traits_type::to_char_type(c);
            const std::string shown =
                ch == '\n' ? std::string(1, ch) : engine::printable(std::string_view(&ch, 1));
            return target_.sputn(shown.data(), static_cast<std::streamsize>(shown.size())) ==
                           static_cast<std::streamsize>(shown.size())
                       ? c
                       : traits_type::eof();
        }
        int sync() override { return target_.pubsync(); }

      private:
        std::streambuf& target_;
    };

    Buffer buffer_;
    std::ostream stream_;
};

}  // namespace app
