#pragma once
// A panel with a two-pixel bevel (inner and outer, raised or lowered), a background colour,
// an optional centred caption, and content that paints itself onto the window's pixels.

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

// What a panel shows over its background, painted in the panel's paint event straight onto
// the window's pixels, only where they were exposed. A picture of the panel kept to draw
// from would hold a copy of it at the screen's density (10 MiB for the largest field at four
// times the density) besides the window's own, and cost a copy at every painting; content
// costs nothing while it is not being painted.
class PanelContent {
 public:
  // The part of the panel the content paints every pixel of: the panel's background is not
  // filled under it, and when it holds the whole panel, neither bevels nor caption are drawn.
  virtual QRect OpaqueRect() const = 0;
  // painter: on the panel, in its logical pixels, clipped to `exposed`.
  virtual void PaintContent(QPainter& painter, const QRegion& exposed) const = 0;

 protected:
  ~PanelContent() = default;
};

// True when the painter maps its logical pixels onto the device at `ratio` device pixels
// each, from a whole device pixel: there a picture of device pixels is copied as it is.
bool OnWholeDevicePixels(const QPainter& painter, qreal ratio);
// Draws a picture of the panel's size, at the panel's ratio, over the panel from its corner:
// where the painter lies on whole device pixels at the picture's ratio, as its device pixels,
// straight; elsewhere through the painter's scaling.
void DrawPanelPicture(QPainter& painter, const QPixmap& picture);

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

  // Shows the content over the panel until the next Refresh.
  void ShowContent(const PanelContent& content);
  bool ShowsContent(const PanelContent& content) const { return content_ == &content; }
  // The content shown changed inside `changed` (panel pixels): just that part is painted
  // again.
  void ContentChanged(const QRegion& changed);
  // Takes the content away, so that only background, bevels and caption show; the screen
  // follows at the next paint.
  void Refresh();

  // The mouse goes to these when they are set; the pressed button keeps the mouse until
  // its release, wherever the pointer goes meanwhile.
  std::function<void(QMouseEvent*)> OnMouseDown;
  std::function<void(QMouseEvent*)> OnMouseMove;
  std::function<void(QMouseEvent*)> OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Bevel inner_ = Bevel::None;
  Bevel outer_ = Bevel::None;
  QColor color_;
  QString caption_;

  const PanelContent* content_ = nullptr;
};

}  // namespace kalv
