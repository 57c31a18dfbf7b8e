// svg-png IN.svg OUT.png WIDTH HEIGHT
// Renders one SVG at that size through SDL2_image, the loader the game draws its art with, and
// saves it as a PNG: the cross-promotion sample's pictures are pictures as an asset server would
// serve them, not SVG.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: svg-png IN.svg OUT.png WIDTH HEIGHT\n");
    return 2;
  }
  const int width = std::atoi(argv[3]);
  const int height = std::atoi(argv[4]);
  if (width < 1 || height < 1) {
    std::fprintf(stderr, "svg-png: bad size %sx%s\n", argv[3], argv[4]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, width, height) : nullptr;
  if (in) SDL_RWclose(in);
  if (!picture) {
    std::fprintf(stderr, "svg-png: cannot read %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  const int saved = IMG_SavePNG(picture, argv[2]);
  SDL_FreeSurface(picture);
  if (saved != 0) {
    std::fprintf(stderr, "svg-png: cannot write %s: %s\n", argv[2], IMG_GetError());
    return 1;
  }
  return 0;
}
