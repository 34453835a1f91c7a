// PNG output through the Windows Imaging Component's PNG encoder, part of every Windows since
// Vista (and of Wine), so that the .exe needs no image library of its own.
#include <windows.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <cstdio>
#include <vector>

#include "platform/png_writer.h"

using Microsoft::WRL::ComPtr;

namespace {

std::wstring wide(const std::string& text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, result.data(), length);
    result.resize(result.size() - 1);
    return result;
}

std::string failure(const std::string& path, const char* step, HRESULT result) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    return "cannot write PNG file " + path + ": " + step + " failed (" + code + ")";
}

// The encoder's steps in order; the first that fails names itself. opened tells whether the
// file was made, so that a failure removes only a file of its own.
std::string encode(const std::wstring& file, const std::string& path, const std::vector<BYTE>& bgr, int width,
                   int height, bool& opened) {
    ComPtr<IWICImagingFactory> factory;
    HRESULT result = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory));
    if (FAILED(result)) return failure(path, "the imaging component", result);
    ComPtr<IWICStream> stream;
    result = factory->CreateStream(&stream);
    if (SUCCEEDED(result)) result = stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE);
    if (FAILED(result)) return failure(path, "opening the file", result);
    opened = true;
    ComPtr<IWICBitmapEncoder> encoder;
    result = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder);
    if (SUCCEEDED(result)) result = encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache);
    ComPtr<IWICBitmapFrameEncode> frame;
    if (SUCCEEDED(result)) result = encoder->CreateNewFrame(&frame, nullptr);
    if (SUCCEEDED(result)) result = frame->Initialize(nullptr);
    if (SUCCEEDED(result)) result = frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height));
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (SUCCEEDED(result)) result = frame->SetPixelFormat(&format);
    // The encoder may answer with another format it prefers; then the bytes would be misread.
    if (SUCCEEDED(result) && !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) result = E_FAIL;
    if (FAILED(result)) return failure(path, "setting up the PNG encoder", result);
    const UINT stride = static_cast<UINT>(width) * 3;
    result = frame->WritePixels(static_cast<UINT>(height), stride, static_cast<UINT>(bgr.size()),
                                const_cast<BYTE*>(bgr.data()));
    if (SUCCEEDED(result)) result = frame->Commit();
    if (SUCCEEDED(result)) result = encoder->Commit();
    if (FAILED(result)) return failure(path, "writing the image", result);
    return {};
}

}  // namespace

PngWriteResult write_png(const std::string& path, const std::uint32_t* pixels, int width, int height) {
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return {false, "cannot write PNG file " + path + ": the image is empty"};
    }
    std::vector<BYTE> bgr(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        bgr[i * 3 + 0] = static_cast<BYTE>(pixels[i]);
        bgr[i * 3 + 1] = static_cast<BYTE>(pixels[i] >> 8);
        bgr[i * 3 + 2] = static_cast<BYTE>(pixels[i] >> 16);
    }
    // The component lives in COM; a thread that already joined it in another way still may use it.
    const HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring file = wide(path);
    bool opened = false;
    std::string error = encode(file, path, bgr, width, height, opened);
    if (SUCCEEDED(joined)) CoUninitialize();
    if (!error.empty()) {
        if (opened) DeleteFileW(file.c_str());
        return {false, error};
    }
    return {true, ""};
}
