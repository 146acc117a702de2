// Canvas and bitmap over Qt images and painters.
#include "platform/Graphics.h"
#include "platform/Surface.h"
#include "platform/TriangleRaster.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QVarLengthArray>

QColor ToQColor(TColor Color) {
  const TColor Rgb = ColorToRGB(Color);
  return QColor(int(Rgb >> 16 & 0xFF), int(Rgb >> 8 & 0xFF), int(Rgb & 0xFF));
}

QPainter* TSurface::Painter() {
  if (Image.isNull())
    return nullptr;
  if (!FPainter) {
    FPainter.emplace(&Image);
    FPainter->setRenderHint(QPainter::Antialiasing, false);
  }
  return &*FPainter;
}

void TSurface::Release() {
  FPainter.reset();
}

namespace {
void Notify(TSurface& Surface) {
  if (Surface.Changed)
    Surface.Changed();
}
} // namespace

void TCanvas::FillRect(const TRect& Area) {
  if (QPainter* P = Surface.Painter())
    P->fillRect(QRect(QPoint(Area.Left, Area.Top), QPoint(Area.Right - 1, Area.Bottom - 1)),
                ToQColor(Brush.Color));
  Notify(Surface);
}

void TCanvas::Polygon(const TPoint* Points, int Count) {
  // Triangles on an opaque picture are drawn straight into its pixels; anything else by Qt.
  if (Count == 3 && Surface.Image.format() == QImage::Format_RGB32) {
    Surface.Release();
    const TPixels Pixels{reinterpret_cast<uint32_t*>(Surface.Image.bits()), Surface.Image.width(),
                         Surface.Image.height(), int32_t(Surface.Image.bytesPerLine() / 4)};
    DrawTriangle(Pixels, Points, 0xFF000000u | ColorToRGB(Brush.Color),
                 0xFF000000u | ColorToRGB(Pen.Color));
    Notify(Surface);
    return;
  }
  if (QPainter* P = Surface.Painter()) {
    QVarLengthArray<QPoint, 8> Corners;
    for (int I = 0; I < Count; ++I)
      Corners.append(QPoint(Points[I].X, Points[I].Y));
    P->setBrush(ToQColor(Brush.Color));
    P->setPen(QPen(ToQColor(Pen.Color), 1, Qt::SolidLine));
    P->drawPolygon(Corners.data(), int(Corners.size()));
  }
  Notify(Surface);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceArea) {
  Source.Surface.Release();
  if (QPainter* P = Surface.Painter()) {
    const QRect From(QPoint(SourceArea.Left, SourceArea.Top),
                     QPoint(SourceArea.Right - 1, SourceArea.Bottom - 1));
    P->setCompositionMode(QPainter::CompositionMode_Source);
    P->drawImage(QPoint(Dest.Left, Dest.Top), Source.Surface.Image, From);
    P->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  Notify(Surface);
}

namespace {
// 96 pixels per inch, in the unit image files store.
constexpr int BitmapDotsPerMeter = 3780;
} // namespace

TBitmap::TBitmap() : FSurface(new TSurface), FCanvas(new TCanvas(*FSurface)) {}
TBitmap::~TBitmap() = default;

void TBitmap::Resize() {
  if (FWidth == FSurface->Image.width() && FHeight == FSurface->Image.height())
    return;
  FSurface->Release();
  // An image with no pixels in one direction is null; the requested size is kept all the same.
  QImage Resized(FWidth, FHeight, QImage::Format_RGB32);
  // Pictures are saved at the screen's 96 pixels per inch, with or without a display.
  Resized.setDotsPerMeterX(BitmapDotsPerMeter);
  Resized.setDotsPerMeterY(BitmapDotsPerMeter);
  if (!Resized.isNull()) {
    Resized.fill(Qt::black);
    if (!FSurface->Image.isNull())
      QPainter(&Resized).drawImage(0, 0, FSurface->Image);
  }
  FSurface->Image = std::move(Resized);
}

TColor TBitmap::Pixel(int32_t X, int32_t Y) {
  FSurface->Release();
  return FSurface->Image.pixel(X, Y) & 0xFFFFFF;
}

namespace {
// Writes Image to Device in Format; false with Error set when it cannot.
bool WriteImage(const QImage& Image, QIODevice& Device, const std::string& Format,
                std::string& Error) {
  QImageWriter Writer(&Device, QByteArray::fromStdString(Format));
  if (Writer.write(Image))
    return true;
  Error = Writer.errorString().toStdString();
  return false;
}

std::string Lowered(const QString& Text) {
  return Text.toLower().toStdString();
}
} // namespace

bool PictureFormatOf(const std::string& Path, std::string& Format, std::string& Error) {
  const QString Suffix = QFileInfo(QString::fromStdString(Path)).suffix();
  Format = Suffix.isEmpty() ? "png" : Lowered(Suffix);
  const QList<QByteArray> Writers = QImageWriter::supportedImageFormats();
  if (Writers.contains(QByteArray::fromStdString(Format)))
    return true;
  std::string Known;
  for (const QByteArray& Writer : Writers)
    Known += (Known.empty() ? "" : ", ") + Writer.toStdString();
  Error = "no picture format '" + Format + "' can be written (formats: " + Known + ")";
  return false;
}

bool TBitmap::SaveToStream(std::ostream& Out, const std::string& Format, std::string& Error) {
  FSurface->Release();
  QBuffer Bytes;
  Bytes.open(QIODevice::WriteOnly);
  if (!WriteImage(FSurface->Image, Bytes, Format, Error))
    return false;
  // The stream's own state tells a failed write.
  Out.write(Bytes.data().constData(), Bytes.data().size());
  return true;
}
