#pragma once
// A panel with a two-pixel bevel (inner and outer, raised or lowered), a background colour,
// an optional centred caption, and a drawing surface that handlers draw into at any time.

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class QMouseEvent;

namespace kalv {

enum class Bevel { None, Raised, Lowered };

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
  // After drawing an opaque picture over the whole surface: the panel's own background,
  // bevels and caption are hidden under it until the next Refresh, so painting skips them.
  void SurfaceCovered();
  // The same, when the picture differs from the one the surface held only inside changed:
  // just that part goes to the screen.
  void SurfaceCovered(const QRect& changed);
  // Changes with every drawing reported above, every Refresh and every new surface, and
  // never takes a value twice, across all panels: whoever drew last can tell whether the
  // surface still holds only that.
  std::uint64_t SurfaceVersion() const { return version_; }
  // Clears the surface so that only background, bevels and caption show; the screen
  // follows at the next paint (a hidden panel just forgets what was drawn).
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
  void NextVersion();

  QPixmap surface_;
  bool covered_ = false;
  std::uint64_t version_ = 0;
};

}  // namespace kalv
