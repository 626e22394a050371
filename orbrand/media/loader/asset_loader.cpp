/*
 * Loads each row of a request table into a shared registry, trying the artwork folder first and
 * the built-in bytes second. load calls load_row row by row. load_row builds the folder path with
 * artwork_path and decodes through load_image, and refuse_if_too_narrow may remove that picture
 * again so the built-in fallback runs. A row counts as loaded whenever the registry holds a
 * picture under its name after both attempts.
 */
#include "orbrand/media/loader/asset_loader.h"

#include <cstdio>

#include "orbrand/media/trace/trace.h"

namespace orbrand {
namespace {

// Trace arguments: the views in the table are not NUL-terminated.
std::string text(std::string_view view) {
  return std::string(view);
}

}  // namespace

// Only called just after load_image succeeded for this name, so find does not return nullptr here.
void AssetLoader::refuse_if_too_narrow(const AssetRequest& request, const std::string& path) {
  const Image* image = registry_.find(request.name);
  // For d_tl, min_width is 11: a 10-pixel-wide file is removed and the built-in corner is loaded
  // instead.
  if (image->width >= request.min_width) return;
  std::printf("%s is %u pixels wide, narrower than the %u that %s needs; using the built-in one.\n",
              path.c_str(), image->width, request.min_width, text(request.name).c_str());
  registry_.remove(request.name);
}

void AssetLoader::set_base_path(std::string_view path) {
  // A path longer than 99 characters keeps only its first 99.
  base_path_ = path.substr(0, kMaxBasePath);
  trace("Easy loader base path set to '%s'\n", base_path_.c_str());
}

std::optional<std::string> AssetLoader::artwork_path(std::string_view file) const {
  // For the folder "zqartwork" and file "bg0.tga" the path is "zqartwork/bg0.tga".
  std::string path = base_path_.empty() ? text(file) : base_path_ + "/" + text(file);
  // A path over 511 characters skips the folder and leads straight to the built-in copy.
  if (path.size() > kMaxArtworkPath) return std::nullopt;
  return path;
}

RequestStatus AssetLoader::load_row(const AssetRequest& request) {
  const std::string name = text(request.name);
  if (!request.file.empty()) {
    if (const auto path = artwork_path(request.file)) {
      trace("  Looking for: %s\n", path->c_str());
      // Flags 0: the decoder is chosen from the path's name ending.
      if (load_image(registry_, name, std::string_view(*path), 0))
        refuse_if_too_narrow(request, *path);
    }
  }
  // Any picture already registered under the name counts here, including one registered before
  // this load.
  if (registry_.find(name)) {
    trace("  Got from file.\n");
  } else if (const auto bytes = builtin_(request.file); !bytes.empty()) {
    // The row's flags pick the decoder here because a byte block has no name ending.
    load_image(registry_, name, bytes, request.flags);
    trace(registry_.find(name) ? "  Got from internal.\n" : "  FAILED from internal.\n");
  }
  if (registry_.find(name)) return RequestStatus::kLoaded;
  trace("  Failure to fetch.\n");
  return RequestStatus::kFailed;
}

RequestResults AssetLoader::load(std::span<const AssetRequest> requests) {
  RequestResults results;
  // Both vectors are sized to the table so each index matches its row; rows stay kPending until
  // tried.
  results.images.assign(requests.size(), nullptr);
  results.statuses.assign(requests.size(), RequestStatus::kPending);
  for (std::size_t row = 0; row < requests.size(); ++row) {
    const AssetRequest& request = requests[row];
    trace("Easy-loader trying: %s\n", text(request.name).c_str());
    results.statuses[row] = load_row(request);
    if (results.statuses[row] == RequestStatus::kLoaded) {
      results.images[row] = registry_.find(request.name);
      ++results.loaded;
    }
  }
  return results;
}

}  // namespace orbrand
