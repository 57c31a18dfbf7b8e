// svg-preview FOLDER OUT.png [--cell N] [--cols N] [--bg RRGGBB]
// Renders every .svg below FOLDER (sorted by path) into a grid of N x N cells, each picture
// fitted into its cell with its aspect kept, and saves the sheet as a PNG. Prints one line per
// cell so a picture on the sheet can be matched to its file.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
  fs::path folder;
  std::string out;
  int cell = 160;
  int cols = 8;
  Uint32 bg = 0x141B3A;
};

bool ParseArgs(int argc, char** argv, Options& o) {
  if (argc < 3) return false;
  o.folder = argv[1];
  o.out = argv[2];
  for (int i = 3; i + 1 < argc; i += 2) {
    std::string key = argv[i];
    if (key == "--cell") o.cell = std::max(16, std::atoi(argv[i + 1]));
    else if (key == "--cols") o.cols = std::max(1, std::atoi(argv[i + 1]));
    else if (key == "--bg") o.bg = static_cast<Uint32>(std::strtoul(argv[i + 1], nullptr, 16));
    else return false;
  }
  return true;
}

std::vector<fs::path> SvgFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".svg") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Loads at a size that fits the cell: SDL2_image keeps the aspect ratio of a sized SVG.
SDL_Surface* LoadFitted(const fs::path& file, int cell) {
  SDL_Surface* natural = IMG_Load(file.c_str());
  if (!natural) return nullptr;
  int w = natural->w, h = natural->h;
  SDL_FreeSurface(natural);
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  int tw = w >= h ? cell : 0, th = w >= h ? 0 : cell;
  SDL_Surface* fitted = IMG_LoadSizedSVG_RW(rw, tw, th);
  SDL_RWclose(rw);
  return fitted;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) {
    std::fprintf(stderr, "usage: svg-preview FOLDER OUT.png [--cell N] [--cols N] [--bg RRGGBB]\n");
    return 2;
  }
  auto files = SvgFiles(o.folder);
  if (files.empty()) {
    std::fprintf(stderr, "svg-preview: no .svg below %s\n", o.folder.c_str());
    return 1;
  }
  const int pad = 8, step = o.cell + pad;
  const int cols = std::min<int>(o.cols, static_cast<int>(files.size()));
  const int rows = (static_cast<int>(files.size()) + cols - 1) / cols;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * step + pad, rows * step + pad, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, (o.bg >> 16) & 255, (o.bg >> 8) & 255, o.bg & 255));
  int failed = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    int cx = pad + static_cast<int>(i % cols) * step, cy = pad + static_cast<int>(i / cols) * step;
    SDL_Rect frame{cx - 1, cy - 1, o.cell + 2, o.cell + 2};
    SDL_FillRect(sheet, &frame, SDL_MapRGB(sheet->format, 60, 70, 110));
    SDL_Rect inner{cx, cy, o.cell, o.cell};
    SDL_FillRect(sheet, &inner, SDL_MapRGB(sheet->format, (o.bg >> 16) & 255, (o.bg >> 8) & 255, o.bg & 255));
    SDL_Surface* pic = LoadFitted(files[i], o.cell);
    std::printf("%3zu (%zu,%zu) %s", i, i / cols, i % cols, fs::relative(files[i], o.folder).c_str());
    if (!pic) {
      std::printf("  FAILED: %s\n", IMG_GetError());
      ++failed;
      continue;
    }
    std::printf("  %dx%d\n", pic->w, pic->h);
    SDL_Rect dst{cx + (o.cell - pic->w) / 2, cy + (o.cell - pic->h) / 2, pic->w, pic->h};
    SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(pic, nullptr, sheet, &dst);
    SDL_FreeSurface(pic);
  }
  int rc = IMG_SavePNG(sheet, o.out.c_str()) == 0 ? 0 : 1;
  if (rc) std::fprintf(stderr, "svg-preview: cannot write %s: %s\n", o.out.c_str(), IMG_GetError());
  SDL_FreeSurface(sheet);
  return failed ? 1 : rc;
}
