// Pixel images in memory, as the picture codecs exchange them: 8 bits per
// channel, rows from the top, no padding between rows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quellon::imaging {

// Red, green, blue, alpha. Alpha is straight (not premultiplied): a pixel's
// colour is the same whatever its opacity; PremultiplyAlpha gives the form
// that AlphaBlend and 32-bit ARGB bitmaps expect.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes

  const uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<size_t>(y) * width + x) * 4];
  }
};

// Red, green, blue.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 3 bytes

  const uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<size_t>(y) * width + x) * 3];
  }
};

// The decoders refuse larger pictures before taking any pixel memory, so a
// file that claims huge dimensions cannot exhaust memory.
inline constexpr uint64_t kMaxDecodePixels = 16u * 1024u * 1024u;

// Each colour channel multiplied by alpha / 255, rounded to nearest.
RgbaImage PremultiplyAlpha(const RgbaImage& image);

// The picture resized to width x height (each at least 1) by bilinear
// sampling of its premultiplied pixels, so transparent pixels lend no
// colour to the edges; pixel centres map onto pixel centres. The same
// size gives the picture back unchanged.
RgbaImage ScaleSmooth(const RgbaImage& image, int width, int height);

// The picture laid over a plain background of the colour (red, green,
// blue): what it looks like where it is drawn.
RgbImage CompositeOver(const RgbaImage& image, uint8_t red, uint8_t green, uint8_t blue);

}  // namespace quellon::imaging
