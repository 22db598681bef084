/*
 * Pixel operations on straight-alpha RGBA images: premultiplying, bilinear rescaling weighted by
 * alpha, and laying an image over a plain background. Each returns a new image and leaves its
 * input as it was. The loops step through the pixel vectors four bytes at a time and stop before
 * an incomplete last pixel.
 */
#include "imaging/image.h"

#include <algorithm>
#include <cmath>

namespace quellon::imaging {

RgbaImage PremultiplyAlpha(const RgbaImage& image) {
  RgbaImage out = image;
  for (size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
    const unsigned a = out.pixels[i + 3];
    for (size_t c = 0; c < 3; ++c) {
      // Adding 127 before dividing by 255 rounds to nearest: 200 at alpha 128 gives (25600 + 127)
      // / 255 = 100.
      out.pixels[i + c] = static_cast<uint8_t>((out.pixels[i + c] * a + 127) / 255);
    }
  }
  return out;
}

RgbaImage ScaleSmooth(const RgbaImage& image, int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == image.width && height == image.height) return image;
  RgbaImage out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  // An empty source gives an all-transparent image of the requested size.
  if (image.width <= 0 || image.height <= 0) return out;
  // Where a destination pixel's centre falls in the source, clamped to
  // its outer pixel centres.
  auto source = [](int d, int dSize, int sSize) {
    // Shrinking 4 pixels to 2, destination 0 gives 0.5 * 4 / 2 - 0.5 = 0.5, halfway between source
    // pixels 0 and 1.
    const double s = (d + 0.5) * sSize / dSize - 0.5;
    return std::clamp(s, 0.0, static_cast<double>(sSize - 1));
  };
  for (int y = 0; y < height; ++y) {
    const double sy = source(y, height, image.height);
    const int y0 = static_cast<int>(sy);
    // sy is never negative, so the cast floors it; clamping y1 pairs the last row with itself.
    const int y1 = std::min(y0 + 1, image.height - 1);
    const double fy = sy - y0;
    for (int x = 0; x < width; ++x) {
      const double sx = source(x, width, image.width);
      const int x0 = static_cast<int>(sx);
      const int x1 = std::min(x0 + 1, image.width - 1);
      const double fx = sx - x0;
      const uint8_t* p[4] = {image.At(x0, y0), image.At(x1, y0), image.At(x0, y1), image.At(x1, y1)};
      const double w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
      double alpha = 0, colour[3] = {0, 0, 0};
      for (int i = 0; i < 4; ++i) {
        // Each sample's weight is scaled by its alpha, so the colour sums are premultiplied and
        // fully transparent neighbours add nothing. Dividing by alpha afterwards turns the result
        // back into straight colour.
        const double a = w[i] * p[i][3];
        alpha += a;
        for (int c = 0; c < 3; ++c) colour[c] += a * p[i][c];
      }
      uint8_t* o = &out.pixels[(static_cast<size_t>(y) * width + x) * 4];
      for (int c = 0; c < 3; ++c)
        o[c] = alpha > 0 ? static_cast<uint8_t>(std::clamp(std::lround(colour[c] / alpha), 0L, 255L)) : 0;
      o[3] = static_cast<uint8_t>(std::clamp(std::lround(alpha), 0L, 255L));
    }
  }
  return out;
}

RgbImage CompositeOver(const RgbaImage& image, uint8_t red, uint8_t green, uint8_t blue) {
  RgbImage out;
  out.width = image.width;
  out.height = image.height;
  out.pixels.resize(static_cast<size_t>(image.width) * image.height * 3);
  const uint8_t background[3] = {red, green, blue};
  for (size_t i = 0, o = 0; i + 3 < image.pixels.size(); i += 4, o += 3) {
    const unsigned a = image.pixels[i + 3];
    for (size_t c = 0; c < 3; ++c)
      out.pixels[o + c] = static_cast<uint8_t>((image.pixels[i + c] * a + background[c] * (255 - a) + 127) / 255);
  }
  return out;
}

}  // namespace quellon::imaging
