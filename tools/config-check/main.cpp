// tessarine-config-check FILE: prints an ad configuration document (the "Text/default" text form
// or the remote settings' JSON form) entry by entry as the SDK reads it, then one line per
// warning. Exit status 0 when there is nothing to warn about, 1 with any warning, 2 when the file
// cannot be read.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "sdk/ads/AdConfigCheck.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tessarine-config-check FILE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "tessarine-config-check: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const KV::AdConfigCheck::Result result = KV::AdConfigCheck::Run(text.str());
  for (const std::string& line : result.lines) std::cout << line << "\n";
  for (const std::string& warning : result.warnings) std::cout << "warning: " << warning << "\n";
  std::cout << result.warnings.size() << (result.warnings.size() == 1 ? " warning\n" : " warnings\n");
  return result.warnings.empty() ? 0 : 1;
}
