/*
 * Wraps the Brotli library's streaming decoder and one-shot encoder behind string functions.
 */
#include "assets/brotli.h"

#include <memory>

#include <brotli/decode.h>
#include <brotli/encode.h>

namespace talmo::assets {

std::optional<std::string> brotli_expand(std::string_view compressed) {
  const std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!decoder) return std::nullopt;
  std::string out;
  size_t available_in = compressed.size();
  const auto* next_in = reinterpret_cast<const uint8_t*>(compressed.data());
  char buffer[64 * 1024];
  // All input is offered in the first call; each round empties up to 64 KiB of output, so 100000
  // bytes take at least two rounds.
  while (true) {
    size_t available_out = sizeof(buffer);
    auto* next_out = reinterpret_cast<uint8_t*>(buffer);
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    out.append(buffer, sizeof(buffer) - available_out);
    if (result == BROTLI_DECODER_RESULT_SUCCESS) return out;
    // A request for more input means the stream was cut short, as there is none left to give; it
    // is refused like corrupt data.
    if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return std::nullopt;
  }
}

std::string brotli_compress(std::string_view plain) {
  std::string out(BrotliEncoderMaxCompressedSize(plain.size()), '\0');
  if (out.empty()) out.resize(16);  // the bound is 0 for huge inputs; tiny inputs need a few bytes
  size_t size = out.size();
  BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                        plain.size(), reinterpret_cast<const uint8_t*>(plain.data()), &size,
                        reinterpret_cast<uint8_t*>(out.data()));
  // `size` went in as the capacity and came back as the number of bytes written.
  out.resize(size);
  return out;
}

}  // namespace talmo::assets
