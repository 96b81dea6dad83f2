// JPEG decoding and encoding over libjpeg: libjpeg's errors raised as EJPEG, scaled decoding, limits on what one
// file may cost, and the conversion of every colour space to blue-green-red rows.
#include "platform/core/JpegCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <jpeglib.h>

namespace {

// Decodes JPEG bytes to packed blue-green-red rows, reads their dimensions without decoding
// pixels, and encodes such rows back to JPEG. Both decoding entry points go through TDecoder,
// which installs the error handlers, applies the limits and reads the headers before any scale or
// colour space is chosen. Encoding uses TEncoder with the same handlers. libjpeg requires that its
// error handler never return, so this one throws EJPEG, and the destructors of the state objects
// release libjpeg's memory as the exception unwinds.
[[noreturn]] void RaiseJpegError(j_common_ptr Info) {
    char Message[JMSG_LENGTH_MAX] = {};
    (*Info->err->format_message)(Info, Message);
    throw EJPEG(AnsiString("JPEG error: ") + Message);
}

// Warnings tell of corrupt data that libjpeg works around; the picture decodes as far as it can.
void IgnoreMessage(j_common_ptr, int) {}

void UseErrorManager(jpeg_error_mgr& Errors) {
    // Fills in the whole handler table, so the two replacements must follow it.
    jpeg_std_error(&Errors);
    Errors.error_exit = &RaiseJpegError;
    Errors.emit_message = &IgnoreMessage;
}

// The progress monitor stops a progressive file that goes on scan after scan.
struct TScanLimit : jpeg_progress_mgr {
    int MaxScans = 0;
};

void CheckScanCount(j_common_ptr Info) {
    auto* Decompress = reinterpret_cast<j_decompress_ptr>(Info);
    // The cast holds because TDecoder installs a TScanLimit as the progress monitor. With MaxScans
    // at 100, scan 100 passes and scan 101 throws.
    if (Decompress->input_scan_number > static_cast<const TScanLimit*>(Info->progress)->MaxScans)
        throw EJPEG("JPEG error: too many scans");
}

// libjpeg's decompressor, destroyed with the scope however it ends.
struct TDecompressState {
    TDecompressState() {
        // Must be set before the create call, which reports its own errors through it. Info keeps
        // this pointer to a sibling member, so a copied state would point into the original.
        Info.err = &Errors;
        UseErrorManager(Errors);
        jpeg_create_decompress(&Info);
    }
    ~TDecompressState() { jpeg_destroy_decompress(&Info); }
    TDecompressState(const TDecompressState&) = delete;
    TDecompressState& operator=(const TDecompressState&) = delete;

    jpeg_decompress_struct Info{};
    jpeg_error_mgr Errors{};
};

// A decompressor with the file's headers read and the limits in force.
class TDecoder {
public:
    // Data is not copied and must outlive the decoder. fState is already built when this body
    // runs, so a throw from here still destroys the decompressor.
    TDecoder(std::span<const std::uint8_t> Data, const TJpegLimits& Limits) {
        if (Data.empty())
            throw EJPEG("JPEG error: empty file");
        jpeg_decompress_struct& Info = fState.Info;
        fScanLimit.progress_monitor = &CheckScanCount;
        fScanLimit.MaxScans = Limits.MaxScans;
        Info.progress = &fScanLimit;
        jpeg_mem_src(&Info, Data.data(), static_cast<unsigned long>(Data.size()));
        jpeg_read_header(&Info, TRUE);
        // Counts the pixels of the unscaled picture, whatever scale is set later. The product is
        // taken in 64 bits: 50000 by 50000 is 2500000000, more than an int holds.
        if (static_cast<std::int64_t>(Info.image_width) * Info.image_height > Limits.MaxPixels)
            throw EJPEG("JPEG error: the picture is too large");
        // Bounds the whole-picture buffers of progressive and multi-scan files.
        Info.mem->max_memory_to_use = static_cast<long>(Limits.MaxMemory);
    }

    jpeg_decompress_struct& Info() noexcept { return fState.Info; }

    // Scale is a power of two: 3 gives 1/8. Call it after the header is read, which resets the
    // scale, and before decompression starts.
    void SetScale(TJPEGScale Scale) {
        fState.Info.scale_num = 1;
        fState.Info.scale_denom = 1u << Scale;
    }

private:
    TDecompressState fState;
    TScanLimit fScanLimit;
};

// One decoded row into blue-green-red pixels.
void ConvertRow(const JSAMPLE* Row, J_COLOR_SPACE Space, bool AdobeInverted, int Width, std::uint8_t* Out) {
    for (int X = 0; X < Width; ++X, Out += 3) {
        switch (Space) {
        case JCS_GRAYSCALE:
            Out[0] = Out[1] = Out[2] = Row[X];
            break;
        case JCS_CMYK: {
            // Adobe writes CMYK inverted: 255 is no ink.
            const JSAMPLE* P = Row + 4 * X;
            // Turns either convention into the light that is left. An inverted 200 with K at 128
            // gives 200 * 128 / 255 = 100; plain ink of 55 and 127 gives the same.
            auto Ink = [AdobeInverted](int V) { return AdobeInverted ? V : 255 - V; };
            const int K = Ink(P[3]);
            Out[0] = static_cast<std::uint8_t>(Ink(P[2]) * K / 255);
            Out[1] = static_cast<std::uint8_t>(Ink(P[1]) * K / 255);
            Out[2] = static_cast<std::uint8_t>(Ink(P[0]) * K / 255);
            break;
        }
        default:
            // DecodeJpeg asks for JCS_EXT_BGR here, so the bytes are already in output order.
            std::memcpy(Out, Row + 3 * X, 3);
        }
    }
}

// The weights add up to 256, so the shift by 8 keeps white at 255; pure red gives 255 * 77 >> 8 =
// 76.
void MakeGray(TJpegPixels& Pixels) {
    for (std::size_t I = 0; I + 2 < Pixels.Bgr.size(); I += 3) {
        const auto Luma =
            static_cast<std::uint8_t>((Pixels.Bgr[I] * 29 + Pixels.Bgr[I + 1] * 150 + Pixels.Bgr[I + 2] * 77) >> 8);
        Pixels.Bgr[I] = Pixels.Bgr[I + 1] = Pixels.Bgr[I + 2] = Luma;
    }
}

} // namespace

TJpegInfo ReadJpegInfo(std::span<const std::uint8_t> Data, TJPEGScale Scale) {
    TDecoder Decoder(Data, {});
    Decoder.SetScale(Scale);
    const jpeg_decompress_struct& Header = Decoder.Info();
    // Works out the scaled size from the header alone; Header refers to the same struct and sees
    // the result.
    jpeg_calc_output_dimensions(&Decoder.Info());
    TJpegInfo Info;
    Info.Width = static_cast<int>(Header.output_width);
    Info.Height = static_cast<int>(Header.output_height);
    Info.Grayscale = Header.jpeg_color_space == JCS_GRAYSCALE;
    Info.Progressive = Header.progressive_mode != 0;
    return Info;
}

TJpegPixels DecodeJpeg(std::span<const std::uint8_t> Data, TJPEGScale Scale, bool Grayscale,
                       const TJpegLimits& Limits) {
    TDecoder Decoder(Data, Limits);
    jpeg_decompress_struct& Info = Decoder.Info();
    Decoder.SetScale(Scale);
    const bool Cmyk = Info.jpeg_color_space == JCS_CMYK || Info.jpeg_color_space == JCS_YCCK;
    // libjpeg turns YCCK into CMYK but neither into RGB or gray, so those files are decoded as
    // CMYK, converted by ConvertRow and grayed at the end.
    Info.out_color_space = Cmyk ? JCS_CMYK : Grayscale ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_start_decompress(&Info);

    TJpegPixels Pixels;
    Pixels.Width = static_cast<int>(Info.output_width);
    Pixels.Height = static_cast<int>(Info.output_height);
    const std::size_t RowBytes = static_cast<std::size_t>(Pixels.Width) * 3;
    try {
        Pixels.Bgr.resize(RowBytes * static_cast<std::size_t>(Pixels.Height));
    } catch (const std::bad_alloc&) {
        throw EJPEG("JPEG error: not enough memory for the picture");
    }
    // output_components is known only after decompression has started: 1 for gray, 3 for colour, 4
    // for CMYK.
    std::vector<JSAMPLE> Row(static_cast<std::size_t>(Pixels.Width) * static_cast<std::size_t>(Info.output_components));
    while (Info.output_scanline < Info.output_height) {
        JSAMPROW Rows[1] = {Row.data()};
        // Taken before the read, which advances output_scanline.
        const JDIMENSION Line = Info.output_scanline;
        if (jpeg_read_scanlines(&Info, Rows, 1) != 1)
            break;
        ConvertRow(Row.data(), Info.out_color_space, Info.saw_Adobe_marker, Pixels.Width,
                   Pixels.Bgr.data() + RowBytes * Line);
    }
    // Raises an error if the loop stopped before the last row.
    jpeg_finish_decompress(&Info);
    if (Cmyk && Grayscale)
        MakeGray(Pixels);
    return Pixels;
}

namespace {

// A compressor writing to a buffer of libjpeg's, both freed with the scope.
struct TEncoder {
    TEncoder() {
        Info.err = &Errors;
        UseErrorManager(Errors);
        jpeg_create_compress(&Info);
        // With Buffer null and Size 0, libjpeg allocates the output with malloc, hence the free in
        // the destructor.
        jpeg_mem_dest(&Info, &Buffer, &Size);
    }
    ~TEncoder() {
        jpeg_destroy_compress(&Info);
        std::free(Buffer);
    }
    TEncoder(const TEncoder&) = delete;
    TEncoder& operator=(const TEncoder&) = delete;

    jpeg_compress_struct Info{};
    jpeg_error_mgr Errors{};
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
};

} // namespace

std::vector<std::uint8_t> EncodeJpeg(const TJpegPixels& Pixels, int Quality) {
    // A negative width becomes 0 first, as the cast to size_t would make it huge. The buffer must
    // match exactly: 10 by 4 pixels need 120 bytes.
    const std::size_t RowBytes = static_cast<std::size_t>(std::max(Pixels.Width, 0)) * 3;
    if (Pixels.Width <= 0 || Pixels.Height <= 0 ||
        Pixels.Bgr.size() != RowBytes * static_cast<std::size_t>(Pixels.Height))
        throw EJPEG("JPEG error: no picture to encode");
    TEncoder Encoder;
    jpeg_compress_struct& Info = Encoder.Info;
    Info.image_width = static_cast<JDIMENSION>(Pixels.Width);
    Info.image_height = static_cast<JDIMENSION>(Pixels.Height);
    Info.input_components = 3;
    Info.in_color_space = JCS_EXT_BGR;
    // Picks its defaults from in_color_space, so that is set first; it also resets the quality, so
    // jpeg_set_quality comes after.
    jpeg_set_defaults(&Info);
    jpeg_set_quality(&Info, std::clamp(Quality, 1, 100), TRUE);
    jpeg_start_compress(&Info, TRUE);
    while (Info.next_scanline < Info.image_height) {
        // libjpeg takes a non-const row but only reads it. Each write advances next_scanline,
        // which ends the loop.
        JSAMPROW Rows[1] = {const_cast<JSAMPLE*>(Pixels.Bgr.data() + RowBytes * Info.next_scanline)};
        jpeg_write_scanlines(&Info, Rows, 1);
    }
    jpeg_finish_compress(&Info);
    // Buffer and Size are final only after jpeg_finish_compress; the bytes are copied out before
    // Encoder frees them.
    return {Encoder.Buffer, Encoder.Buffer + Encoder.Size};
}
