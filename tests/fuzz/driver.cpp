// Runs a fuzz target without libFuzzer: every file of the corpus folders
// given, then a number of inputs made by mutating them with a fixed seed, so
// a run is repeatable and needs no special compiler.
//
//   fuzz_NAME [-runs=N] [-seed=S] [-max_len=L] CORPUS_DIR_OR_FILE...
#include "fuzz.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Files of a directory are sorted, so the corpus order, and with it every seeded pick, is the same
// on every run. Subdirectories are not entered, and a path that is neither a directory nor a
// regular file adds nothing.
void collect(const std::filesystem::path& path, std::vector<Bytes>& corpus)
{
    if (std::filesystem::is_directory(path)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files)
            corpus.push_back(readFile(f));
    } else if (std::filesystem::is_regular_file(path)) {
        corpus.push_back(readFile(path));
    }
}

// Bytes that the readers give a meaning to.
constexpr std::uint8_t kInteresting[] = {0,   1,   9,   10,  13,  32,  '/',  ',',  '.',  '-',  '+',  '=',  '[', ']',
                                         ';', '0', '9', 'A', 'a', 'Z', 0x7F, 0x80, 0xE0, 0xEC, 0xFA, 0xFE, 0xFF};

// Every random choice comes from one mt19937_64 seeded once, so the same seed and the same corpus
// give the same inputs.
class Mutator {
public:
    Mutator(std::uint64_t seed, std::size_t maxLen) : rng_(seed), maxLen_(maxLen) { }

    // Starts from a random corpus entry, or from empty bytes when there is no corpus, applies 1 to
    // 8 steps and then cuts the result to maxLen.
    Bytes mutate(const std::vector<Bytes>& corpus)
    {
        Bytes b = corpus.empty() ? Bytes() : corpus[pick(corpus.size())];
        const int steps = 1 + int(pick(8));
        for (int i = 0; i < steps; ++i)
            step(b, corpus);
        if (b.size() > maxLen_)
            b.resize(maxLen_);
        return b;
    }

private:
    // Returns 0 for n == 0 instead of dividing by zero; for example, pick(b.size() + 1) on empty
    // bytes gives position 0.
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::size_t(rng_() % n); }
    // One byte in three comes from kInteresting, the rest are any value.
    std::uint8_t byte() { return pick(3) == 0 ? kInteresting[pick(std::size(kInteresting))] : std::uint8_t(rng_()); }

    void step(Bytes& b, const std::vector<Bytes>& corpus)
    {
        // Seven outcomes; the default branch is the seventh.
        switch (pick(7)) {
        case 0: // flip a bit
            if (!b.empty())
                b[pick(b.size())] ^= std::uint8_t(1u << pick(8));
            break;
        case 1: // set a byte
            if (!b.empty())
                b[pick(b.size())] = byte();
            break;
        case 2: { // insert a few bytes
            const std::size_t at = pick(b.size() + 1);
            const std::size_t n = 1 + pick(16);
            for (std::size_t i = 0; i < n; ++i)
                b.insert(b.begin() + std::ptrdiff_t(at), byte());
            break;
        }
        case 3: { // erase a range
            if (b.empty())
                break;
            const std::size_t at = pick(b.size());
            // n runs from 1 to what is left after at, capped at 64, so the erase never passes the
            // end: at 10 of 12 bytes allows 1 or 2.
            const std::size_t n = 1 + pick(std::min<std::size_t>(b.size() - at, 64));
            b.erase(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n));
            break;
        }
        case 4: { // copy a range of another input in
            if (corpus.empty())
                break;
            const Bytes& other = corpus[pick(corpus.size())];
            if (other.empty())
                break;
            const std::size_t from = pick(other.size());
            // n runs from 1 to other.size() - from, so the copied range stays inside other.
            const std::size_t n = 1 + pick(other.size() - from);
            const std::size_t at = pick(b.size() + 1);
            b.insert(b.begin() + std::ptrdiff_t(at), other.begin() + std::ptrdiff_t(from),
                     other.begin() + std::ptrdiff_t(from + n));
            break;
        }
        case 5: // cut the tail
            // The new size is below the old one, so at least one byte goes, and the result may be
            // empty.
            if (!b.empty())
                b.resize(pick(b.size()));
            break;
        default: { // repeat a range
            if (b.empty())
                break;
            const std::size_t at = pick(b.size());
            const std::size_t n = 1 + pick(std::min<std::size_t>(b.size() - at, 256));
            // The range is copied out first because inserting into b may invalidate iterators that
            // point into b.
            const Bytes part(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n));
            b.insert(b.begin() + std::ptrdiff_t(pick(b.size() + 1)), part.begin(), part.end());
            break;
        }
        }
    }

    std::mt19937_64 rng_;
    std::size_t maxLen_;
};

// Matches the option by prefix and parses the rest as a number; text that is not a number makes
// std::stoull throw.
bool flag(const char* arg, const char* name, unsigned long long& value)
{
    const std::size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) != 0)
        return false;
    value = std::stoull(arg + n);
    return true;
}

} // namespace

// Defaults are 2000 mutated runs, seed 1 and inputs of at most 16384 bytes. Corpus files run
// unchanged first, then the mutated inputs.
int main(int argc, char** argv)
{
    unsigned long long runs = 2000, seed = 1, maxLen = 16384;
    std::vector<Bytes> corpus;
    for (int i = 1; i < argc; ++i) {
        if (flag(argv[i], "-runs=", runs) || flag(argv[i], "-seed=", seed) || flag(argv[i], "-max_len=", maxLen))
            continue;
        if (argv[i][0] == '-')
            continue; // a libFuzzer option this driver has no use for
        collect(argv[i], corpus);
    }
    for (const Bytes& input : corpus)
        LLVMFuzzerTestOneInput(input.data(), input.size());
    Mutator mutator(seed, std::size_t(maxLen));
    for (unsigned long long i = 0; i < runs; ++i) {
        const Bytes input = mutator.mutate(corpus);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::cout << corpus.size() << " corpus inputs and " << runs << " mutated inputs held every invariant\n";
    return 0;
}
