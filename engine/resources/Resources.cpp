/*
 * Finds asset files below a root folder and turns them into texts and Sprite objects. Locate tries
 * a path with a list of extensions, LoadText reads the file it finds, and LoadSprite wraps it in a
 * Sprite that carries only path, name and size, without pixels. Sprites are shared through
 * sprites_, which LoadAllSprites uses too by loading every name through LoadSprite. Missing files
 * give an empty result.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // An empty file gives an empty string, so nullopt is left to mean that it could not be opened.
  ss << in.rdbuf();
  return ss.str();
}

// The number that follows `name="` inside the <svg ...> tag, if any.
std::optional<float> SvgNumber(std::string_view tag, std::string_view name, int index = 0) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    // Keeps "width" from matching the end of "stroke-width".
    const bool wordStart = at == 0 || tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t';
    at += name.size();
    if (!wordStart || tag.substr(at, 2) != "=\"") continue;
    std::string value(tag.substr(at + 2, tag.find('"', at + 2) - (at + 2)));
    // A viewBox may separate its numbers with commas: in "0,0,64,32", index 2 is then 64.
    for (char& ch : value)
      if (ch == ',') ch = ' ';
    std::istringstream in(value);
    float v = 0;
    for (int i = 0; i <= index; ++i)
      if (!(in >> v)) return std::nullopt;
    return v;
  }
  return std::nullopt;
}

// The natural size of an SVG from its width/height attributes (or its viewBox).
Vec2 SvgSize(const std::string& file) {
  auto text = ReadFile(file);
  if (!text) return {100, 100};
  const size_t open = text->find("<svg");
  if (open == std::string::npos) return {100, 100};
  const std::string_view tag = std::string_view(*text).substr(open, text->find('>', open) - open);
  Vec2 size{100, 100};
  // The viewBox goes first so that explicit width and height attributes override it.
  if (auto w = SvgNumber(tag, "viewBox", 2), h = SvgNumber(tag, "viewBox", 3); w && h) size = {*w, *h};
  if (auto w = SvgNumber(tag, "width")) size.x = *w;
  if (auto h = SvgNumber(tag, "height")) size.y = *h;
  return size;
}

}  // namespace

Resources::Resources(std::string root) : root_(std::move(root)) {}

std::optional<std::string> Resources::Locate(std::string_view path,
                                             std::initializer_list<const char*> extensions) const {
  // The order of extensions is the order of preference, so an SVG wins over a PNG of the same
  // name.
  for (const char* ext : extensions) {
    fs::path p = fs::path(root_) / (std::string(path) + ext);
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  // The empty extension comes last and lets a full file name work as well.
  auto file = Locate(path, {".json", ".txt", ".csv", ""});
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

SpritePtr Resources::MakeSprite(const std::string& file, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->path = file;
  // Other formats keep the default size of Sprite.
  if (file.ends_with(".svg")) s->size = SvgSize(file);
  return s;
}

SpritePtr Resources::LoadSprite(std::string_view path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  auto file = Locate(path, {".svg", ".png"});
  // A miss is not remembered, so a file added later is found.
  if (!file) return nullptr;
  auto sprite = MakeSprite(*file, fs::path(*file).stem().string());
  sprites_.emplace(std::string(path), sprite);
  return sprite;
}

std::vector<SpritePtr> Resources::LoadAllSprites(std::string_view folder) {
  std::vector<SpritePtr> out;
  fs::path dir = fs::path(root_) / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  std::vector<std::string> stems;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    auto ext = entry.path().extension().string();
    if (ext == ".svg" || ext == ".png") stems.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified, so sorting makes the result repeatable. It also puts equal
  // stems side by side for unique: a.svg and a.png load once, as "a".
  std::sort(stems.begin(), stems.end());
  stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
  for (const auto& stem : stems)
    if (auto s = LoadSprite(std::string(folder) + "/" + stem)) out.push_back(s);
  return out;
}

}  // namespace engine
