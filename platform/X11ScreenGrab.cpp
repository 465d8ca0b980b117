/*
 * Copies pixels of the X root window into a QImage with the core GetImage request, and can paint
 * the pointer onto it from the XFIXES cursor image. GrabScreenRect clips the rectangle to the
 * screen before reading it. ReadRoot then accepts only little-endian 32-bit pixels of depth 24 or
 * 32. DrawPointer lays the cursor at its hotspot, relative to where the grab begins on the screen.
 */
#include "platform/X11ScreenGrab.h"

#include "platform/XcbConnection.h"

#include <QtGui/QPainter>

#include <xcb/xfixes.h>

#include <cstring>

namespace ka {

namespace {

// Bits per pixel of the server's images of Depth; 0 when it has none.
int BitsPerPixel(const xcb_setup_t* Setup, std::uint8_t Depth)
{
    // The first pixmap format listed for Depth decides.
    for (auto It = xcb_setup_pixmap_formats_iterator(Setup); It.rem; xcb_format_next(&It))
        if (It.data->depth == Depth)
            return It.data->bits_per_pixel;
    return 0;
}

QImage ReadRoot(xcb_connection_t* C, const xcb_screen_t& Screen, const QRect& R)
{
    // The Z-pixmap format with every plane gives packed pixels, row after row.
    TXcbReply<xcb_get_image_reply_t> Reply(
        xcb_get_image_reply(C,
                            xcb_get_image(C, XCB_IMAGE_FORMAT_Z_PIXMAP, Screen.root, int16_t(R.x()), int16_t(R.y()),
                                          uint16_t(R.width()), uint16_t(R.height()), ~0u),
                            nullptr),
        &std::free);
    if (!Reply)
        return {};
    const xcb_setup_t* Setup = xcb_get_setup(C);
    // Little-endian 32-bit words of 24-bit colour are QImage's RGB32 as they are.
    if ((Reply->depth != 24 && Reply->depth != 32) || BitsPerPixel(Setup, Reply->depth) != 32 ||
        Setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return {};
    // Rows are taken as tightly packed at four bytes a pixel. A row 1920 wide is 7680 bytes, and a
    // shorter reply is refused.
    const std::size_t Stride = std::size_t(R.width()) * 4;
    if (std::size_t(xcb_get_image_data_length(Reply.get())) < Stride * std::size_t(R.height()))
        return {};
    QImage Image(R.size(), QImage::Format_RGB32);
    // A null image here means the allocation failed.
    if (Image.isNull())
        return {};
    const std::uint8_t* Source = xcb_get_image_data(Reply.get());
    // Each row is copied into the image's own scan line.
    for (int y = 0; y < R.height(); ++y)
        std::memcpy(Image.scanLine(y), Source + Stride * std::size_t(y), Stride);
    return Image;
}

// The pointer over Image, whose top-left corner stands at Origin on the
// screen; nothing when the pointer's position lies outside the image.
void DrawPointer(xcb_connection_t* C, QImage& Image, QPoint Origin)
{
    // XFIXES needs its version asked before its other requests. Without a reply, the image is
    // returned without a pointer.
    TXcbReply<xcb_xfixes_query_version_reply_t> Version(
        xcb_xfixes_query_version_reply(C, xcb_xfixes_query_version(C, 4, 0), nullptr), &std::free);
    if (!Version)
        return;
    TXcbReply<xcb_xfixes_get_cursor_image_reply_t> Cursor(
        xcb_xfixes_get_cursor_image_reply(C, xcb_xfixes_get_cursor_image(C), nullptr), &std::free);
    if (!Cursor || Cursor->width == 0 || Cursor->height == 0)
        return;
    // The cursor's x and y give its hotspot on the screen.
    const QPoint Position(Cursor->x, Cursor->y);
    if (!QRect(Origin, Image.size()).contains(Position))
        return;
    // The reply must hold one 32-bit word for each cursor pixel.
    if (xcb_xfixes_get_cursor_image_cursor_image_length(Cursor.get()) < int(Cursor->width) * int(Cursor->height))
        return;
    // The server's cursor pixels are premultiplied ARGB words.
    const QImage Pointer(reinterpret_cast<const uchar*>(xcb_xfixes_get_cursor_image_cursor_image(Cursor.get())),
                         Cursor->width, Cursor->height, int(Cursor->width) * 4,
                         QImage::Format_ARGB32_Premultiplied);
    QPainter Painter(&Image);
    // For example, a hotspot at (500,300) with xhot 4, yhot 2 and an origin at (100,100) draws at
    // (396,198). The painter clips any part that falls outside the image.
    Painter.drawImage(Position - QPoint(Cursor->xhot, Cursor->yhot) - Origin, Pointer);
}

} // namespace

QSize X11ScreenSize()
{
    const TXcbDisplay Display = OpenXcbDisplay();
    // Without a display, the size is null.
    return Display ? QSize(Display.Screen->width_in_pixels, Display.Screen->height_in_pixels) : QSize();
}

QImage GrabScreenRect(const QRect& R, bool IncludeCursor)
{
    const TXcbDisplay Display = OpenXcbDisplay();
    if (!Display)
        return {};
    // For example, R (-10,0,100,100) on a 1920x1080 screen becomes (0,0,90,100). The image has
    // Part's size.
    const QRect Part =
        R.intersected(QRect(0, 0, Display.Screen->width_in_pixels, Display.Screen->height_in_pixels));
    if (Part.isEmpty())
        return {};
    QImage Image = ReadRoot(Display.Connection.get(), *Display.Screen, Part);
    if (!Image.isNull() && IncludeCursor)
        DrawPointer(Display.Connection.get(), Image, Part.topLeft());
    return Image;
}

} // namespace ka
