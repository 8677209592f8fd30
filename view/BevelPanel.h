#pragma once
// A panel with a two-pixel bevel (inner and outer, raised or lowered), a background colour,
// an optional centred caption, and either a drawing surface that handlers draw into at any
// time or content that paints itself onto the window's pixels.

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <functional>

class QMouseEvent;
class QPainter;

namespace kalv {

enum class Bevel { None, Raised, Lowered };

// What a panel shows over its background in place of a surface, painted in the panel's paint
// event straight onto the window's pixels, only where they were exposed. A surface holds a
// copy of the panel at the screen's density (10 MiB for the largest field at four times the
// density) besides the window's own; content costs nothing while it is not being painted.
class PanelContent {
 public:
  // The part of the panel the content paints every pixel of; the panel's own background,
  // bevels and caption are not painted under it when it holds the whole panel.
  virtual QRect OpaqueRect() const = 0;
  // painter: on the panel, in its logical pixels, clipped to `exposed`.
  virtual void PaintContent(QPainter& painter, const QRegion& exposed) const = 0;

 protected:
  ~PanelContent() = default;
};

// True when the painter maps its logical pixels onto the device at `ratio` device pixels
// each, from a whole device pixel: there a picture of device pixels is copied as it is.
bool OnWholeDevicePixels(const QPainter& painter, qreal ratio);

class BevelPanel : public QWidget {
  Q_OBJECT
 public:
  explicit BevelPanel(QWidget* parent = nullptr);

  void SetBevels(Bevel inner, Bevel outer);
  Bevel InnerBevel() const { return inner_; }
  Bevel OuterBevel() const { return outer_; }
  void SetColor(const QColor& color);
  // The background: the colour set, else the palette's window colour.
  QColor Color() const;
  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }

  // The surface, at the screen's device pixel ratio and the panel's size. Painting on it
  // uses logical pixels. Call SurfaceChanged() after drawing so the screen follows. It is
  // made the first time it is asked for: a panel that only shows its bevels never has one.
  QPixmap& Surface();
  bool HasSurface() const { return !surface_.isNull(); }
  void SurfaceChanged();
  // Shows the content over the panel (and over its surface) until the next Refresh.
  void ShowContent(const PanelContent& content);
  bool ShowsContent(const PanelContent& content) const { return content_ == &content; }
  // The content shown changed inside `changed` (panel pixels): just that part is painted
  // again.
  void ContentChanged(const QRegion& changed);
  // Clears the surface and takes the content away, so that only background, bevels and
  // caption show; the screen follows at the next paint (a hidden panel just forgets what
  // was drawn).
  void Refresh();

  // The mouse goes to these when they are set; the pressed button keeps the mouse until
  // its release, wherever the pointer goes meanwhile.
  std::function<void(QMouseEvent*)> OnMouseDown;
  std::function<void(QMouseEvent*)> OnMouseMove;
  std::function<void(QMouseEvent*)> OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Makes the surface match the panel's size and the screen's device pixel ratio.
  void EnsureSurface();

  Bevel inner_ = Bevel::None;
  Bevel outer_ = Bevel::None;
  QColor color_;
  QString caption_;

  QPixmap surface_;
  const PanelContent* content_ = nullptr;
};

}  // namespace kalv
