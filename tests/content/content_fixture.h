#pragma once

#include <filesystem>
#include <string>

#include "support/backend/test_backend.h"
#include "support/common/test_world.h"

namespace vorrak {

// A world with a handful of packaged units and cards in its stores, and a backend that serves documents
// for them. A test edits the documents before it loads.
class ContentFixture : public testing::Test {
 protected:
  // A copy of the small title that is removed with this.
  struct TitleFolder {
    TitleFolder();
    ~TitleFolder();

    std::filesystem::path path;
  };

  ContentFixture();

  void Serve(const std::string& file, const std::string& text) const;
  void ServeDocuments() const;
  // Runs the client's chain on what is being served, and gives its result.
  bool Download();
  bool Load();

  // The member at a path such as "Units/archer_1".
  static Value& At(Value& document, std::string_view path);

  TitleFolder title;
  TestBackend service{title.path};
  TestWorld world{{.dataFolder = title.path / "data"}};
  Value balance;
  Value heroes;
  Value formation;
};

}  // namespace vorrak
