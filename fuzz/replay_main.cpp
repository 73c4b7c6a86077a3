// The fuzz targets without libFuzzer: every seed of the corpus once, then, for a few seconds, inputs made
// from the seeds by simple mutations (bytes flipped, inserted, dropped, repeated, dictionary words,
// splices, odd numbers). Built under the normal presets, so the test command catches a crash on a seed
// with the plain and the sanitizer builds alike; the libFuzzer build (the fuzz preset) is for long runs.
//
//     NAME_replay [-seconds=S] [-seed=N] [-dict=FILE] [-max_len=N] CORPUS_DIR_OR_FILE...
//
// A crash leaves the input that caused it in ./replay-crash-PID and names it on stderr.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Present when AddressSanitizer is linked in: called before it ends the process.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer's own name
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

// The input being run, for the crash handlers; they may only use async-signal-safe calls.
const std::string* current = nullptr;
char crashFile[64];

void saveCurrent() {
    if (!current) return;
    int fd = ::open(crashFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    ssize_t ignored = ::write(fd, current->data(), current->size());
    (void)ignored;
    ::close(fd);
    const char note[] = "replay: the crashing input is in ";
    ignored = ::write(STDERR_FILENO, note, sizeof note - 1);
    ignored = ::write(STDERR_FILENO, crashFile, std::strlen(crashFile));
    ignored = ::write(STDERR_FILENO, "\n", 1);
    current = nullptr;
}

extern "C" void onCrash(int signal) {
    saveCurrent();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void catchCrashes() {
    std::snprintf(crashFile, sizeof crashFile, "replay-crash-%d", static_cast<int>(::getpid()));
    for (int signal : {SIGSEGV, SIGILL, SIGABRT, SIGFPE, SIGBUS, SIGTRAP}) std::signal(signal, onCrash);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(saveCurrent);
}

void run(const std::string& input) {
    current = &input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    current = nullptr;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The words of a libFuzzer dictionary: one "quoted" entry per line, with \\, \" and \xNN escapes.
std::vector<std::string> readDictionary(const fs::path& file) {
    std::vector<std::string> words;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto open = line.find('"');
        const auto close = line.rfind('"');
        if (line.starts_with("#") || open == std::string::npos || close <= open) continue;
        std::string word;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (line[i] != '\\' || i + 1 >= close) {
                word += line[i];
            } else if (line[i + 1] == 'x' && i + 3 < close) {
                word += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else {
                word += line[++i];
            }
        }
        words.push_back(word);
    }
    return words;
}

class Mutator {
  public:
    Mutator(std::uint64_t seed, const std::vector<std::string>& seeds,
            const std::vector<std::string>& dictionary, std::size_t maxLength)
        : random_(seed), seeds_(seeds), dictionary_(dictionary), maxLength_(maxLength) {}

    std::string next() {
        std::string input = seeds_[pick(seeds_.size())];
        const std::size_t rounds = 1 + pick(4);
        for (std::size_t i = 0; i < rounds; ++i) mutate(input);
        if (input.size() > maxLength_) input.resize(maxLength_);
        return input;
    }

  private:
    std::size_t pick(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    void mutate(std::string& s) {
        static const char kBytes[] = {'\0', '\xff', '"',  '\\', '{', '}', '[', ']',
                                      ',',  ':',    '\n', '#',  ' ', '0', '-', '\x1b'};
        static const char* const kNumbers[] = {
            "-1",          "0",     "1",      "2147483647",           "2147483648",
            "-2147483649", "1e308", "1e-320", "99999999999999999999", "86401",
            "5184001",     "0.5",   "nan"};
        const std::size_t at = pick(s.size() + 1);
        switch (pick(8)) {
            case 0:
                if (!s.empty()) {
                    char& c = s[std::min(at, s.size() - 1)];
                    c = static_cast<char>(static_cast<unsigned char>(c) ^ (1u << pick(8)));
                }
                break;
            case 1:
                if (!s.empty()) s[std::min(at, s.size() - 1)] = kBytes[pick(sizeof kBytes)];
                break;
            case 2:
                s.insert(at, 1, static_cast<char>(pick(256)));
                break;
            case 3:
                s.erase(at, 1 + pick(16));
                break;
            case 4: {
                const std::size_t from = pick(s.size() + 1);
                s.insert(at, s.substr(from, 1 + pick(64)));
                break;
            }
            case 5:
                if (!dictionary_.empty()) s.insert(at, dictionary_[pick(dictionary_.size())]);
                break;
            case 6: {
                const std::string& other = seeds_[pick(seeds_.size())];
                s = s.substr(0, at) + other.substr(pick(other.size() + 1));
                break;
            }
            default: {
                // A number made odd: the limits and ranges of fields and lines live there.
                const auto digit = s.find_first_of("0123456789", at);
                if (digit == std::string::npos) break;
                const auto end = s.find_first_not_of("0123456789.eE+-", digit);
                s.replace(digit, (end == std::string::npos ? s.size() : end) - digit,
                          kNumbers[pick(std::size(kNumbers))]);
            }
        }
    }

    std::mt19937_64 random_;
    const std::vector<std::string>& seeds_;
    const std::vector<std::string>& dictionary_;
    std::size_t maxLength_;
};

bool option(const std::string& arg, const char* name, std::string& value) {
    const std::string prefix = std::string("-") + name + "=";
    if (!arg.starts_with(prefix)) return false;
    value = arg.substr(prefix.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    std::uint64_t seed = 1;
    std::size_t maxLength = std::size_t{256} * 1024;
    std::vector<std::string> dictionary;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        if (option(arg, "seconds", value)) {
            seconds = std::stod(value);
        } else if (option(arg, "seed", value)) {
            seed = std::stoull(value);
        } else if (option(arg, "max_len", value)) {
            maxLength = std::stoul(value);
        } else if (option(arg, "dict", value)) {
            dictionary = readDictionary(value);
        } else if (fs::is_directory(arg)) {
            for (const auto& entry : fs::directory_iterator(arg))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else if (fs::is_regular_file(arg)) {
            files.emplace_back(arg);
        } else {
            std::fprintf(stderr, "replay: %s is neither an option nor a corpus file or folder\n", argv[i]);
            return 2;
        }
    }
    // In name order, so a run is the same run everywhere.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "replay: no seeds given\n");
        return 2;
    }
    catchCrashes();
    std::vector<std::string> seeds;
    for (const auto& file : files) {
        seeds.push_back(readFile(file));
        run(seeds.back());
    }

    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::duration<double>(seconds);
    Mutator mutator(seed, seeds, dictionary, maxLength);
    long long mutated = 0;
    while (std::chrono::steady_clock::now() < until) {
        run(mutator.next());
        ++mutated;
    }
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("replay: %zu seeds, then %lld mutated inputs in %.1f s: no crash\n", seeds.size(), mutated,
                spent);
    return 0;
}
