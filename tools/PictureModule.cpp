// Loading the picture module. Its place is found from the running program's own file alone,
// never from the current folder or the environment, so that no other code can be slipped in.
#include "tools/PictureModule.h"

#include <filesystem>

#include <dlfcn.h>

namespace {

struct TLoadedModule {
  const TPictureCodec* Codec = nullptr;
  std::string Error; // why there is no codec
};

std::string Problem(const std::filesystem::path& Path, const std::string& Reason) {
  return "cannot load the picture module '" + Path.string() + "': " + Reason;
}

// The module stays loaded until the program ends: the codec's code and Qt's are in use until
// then.
TLoadedModule LoadModule() {
  // <program's folder>/../lib/delaunay-demo/modules/<module>: /proc/self/exe has its links
  // resolved, so the module is the one installed with the program.
  std::error_code Failure;
  const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe", Failure);
  const std::filesystem::path Path = Program.parent_path().parent_path() / DELAUNAY_PICTURE_MODULE;
  // Without the program's own file the path would be relative, to the current folder.
  if (Failure)
    return {nullptr, Problem(Path, "/proc/self/exe: " + Failure.message())};
  void* Module = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!Module)
    return {nullptr, Problem(Path, dlerror())};
  using TEntry = const TPictureCodec* (*)();
  const auto Entry = reinterpret_cast<TEntry>(dlsym(Module, PictureModuleEntry));
  if (!Entry)
    return {nullptr, Problem(Path, dlerror())};
  return {Entry(), {}};
}

} // namespace

const TPictureCodec* PictureModuleCodec(std::string& Error) {
  static const TLoadedModule Loaded = LoadModule();
  if (!Loaded.Codec)
    Error = Loaded.Error;
  return Loaded.Codec;
}
