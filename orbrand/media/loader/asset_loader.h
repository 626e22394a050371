#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orbrand/assets/builtin_files.h"
#include "orbrand/media/loader/asset_requests.h"
#include "orbrand/media/loader/image_registry.h"

namespace orbrand {

// What became of one request.
enum class RequestStatus : std::uint8_t {
  kFailed = 0,
  kLoaded = 1,
  kPending = 255,  // not tried yet, or being tried
};

// The outcome of loading a request table, row by row.
struct RequestResults {
  std::vector<Image*> images;  // the registered picture, or nullptr
  std::vector<RequestStatus> statuses;
  unsigned loaded = 0;  // rows that got a picture
};

// The built-in file of a name; empty when there is none.
using BuiltinLookup = std::function<std::span<const std::uint8_t>(std::string_view file)>;

// The artwork folder holds at most this many characters of path.
inline constexpr std::size_t kMaxBasePath = 99;
// The longest path looked for in it.
inline constexpr std::size_t kMaxArtworkPath = 511;

// Loads requested pictures into a registry: each from the artwork folder if
// a file there decodes, else from its built-in copy. A picture the registry
// already holds under the row's name is not decoded again, so a file in the
// artwork folder replaces the built-in picture for the whole run.
class AssetLoader {
 public:
  explicit AssetLoader(ImageRegistry& registry, BuiltinLookup builtin = assets::builtin_file)
      : registry_(registry), builtin_(std::move(builtin)) {}

  // The artwork folder, cut to kMaxBasePath characters; empty: file names
  // are used as they stand.
  void set_base_path(std::string_view path);
  const std::string& base_path() const { return base_path_; }

  // Where `file` is looked for; nothing when that path would be longer than
  // kMaxArtworkPath.
  std::optional<std::string> artwork_path(std::string_view file) const;

  RequestResults load(std::span<const AssetRequest> requests);

 private:
  RequestStatus load_row(const AssetRequest& request);
  // Drops the row's picture just loaded from `path` when it is narrower than
  // the row allows, saying so on the console.
  void refuse_if_too_narrow(const AssetRequest& request, const std::string& path);

  ImageRegistry& registry_;
  BuiltinLookup builtin_;
  std::string base_path_;
};

}  // namespace orbrand
