// Feeds one fuzz target its seeds and every input kept for it, as the ordinary tests run: the faults that
// the fuzzer once found stay mended. With VORRAK_FUZZ_SEED_FOLDER set it also writes the seeds there, for
// the fuzzer to start from.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/support/fuzz_seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace vorrak {
namespace {

TEST(VORRAK_FUZZ_SUITE, TakesEverySeedWithoutAFault) {
  const std::vector<Bytes> seeds = FuzzSeeds();
  ASSERT_FALSE(seeds.empty());
  const char* folder = std::getenv("VORRAK_FUZZ_SEED_FOLDER");
  for (std::size_t index = 0; index < seeds.size(); ++index) {
    EXPECT_NO_THROW(LLVMFuzzerTestOneInput(seeds[index].data(), seeds[index].size())) << "seed " << index;
    if (folder) {
      std::ofstream(std::filesystem::path(folder) / fmt::format("seed-{}", index), std::ios::binary)
          .write(reinterpret_cast<const char*>(seeds[index].data()), std::ssize(seeds[index]));
    }
  }
}

TEST(VORRAK_FUZZ_SUITE, TakesEveryKeptInputWithoutAFault) {
  const std::filesystem::path folder = VORRAK_FUZZ_CORPUS;
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NO_THROW(LLVMFuzzerTestOneInput(bytes.data(), bytes.size())) << entry.path().filename();
  }
}

}  // namespace
}  // namespace vorrak
