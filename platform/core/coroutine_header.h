#pragma once

// The coroutine library's names. The WebAssembly toolchain's C++ library (libc++ of Debian's
// emscripten) has them only as the Coroutines TS left them, in std::experimental; the compiler
// finds the same types under the standard names once they are declared there.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using experimental::coroutine_handle;
using experimental::coroutine_traits;
using experimental::suspend_always;
using experimental::suspend_never;
}  // namespace std
#endif
