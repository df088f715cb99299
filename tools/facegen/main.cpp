// Draws the 15 face bitmaps of the speech trainer (128 x 128, 24-bit, magenta background) and
// writes them as BMP, and again at 2x (NAME@2x.bmp, 256 x 256) from the same shapes. The partial pictures are cut from the same drawing as MICFULL with only
// the eyes or the mouth changed, so they fall pixel for pixel on the whole figure.
// Usage: facegen OUTPUT_FOLDER
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <functional>

namespace {

// Paints a microphone-shaped figure with a face and cuts from it the pictures that an animation
// lays over the whole. The path is the same for each: renderFigure paints stand, head, eyes and
// mouth in that order, onMagenta turns soft edges into hard ones, cut keeps one region, and save
// writes the BMP. For each scale the whole figure must come first, because cut compares every
// variant with it. A variant that changes a pixel outside its region stops the run. Shapes are
// given in units of a 128 x 128 grid, which the painter scales by k.
constexpr int S = 128;
// Marks the background. onMagenta keeps this exact colour out of the figure, and main relies on
// that when it asks which pixels belong to the figure.
const QColor kMagenta(255, 0, 255);

enum class Eyes { Open, Closed, Narrow };
// Smile belongs to the whole figure and to the eye strips; each other value has one entry in
// main's shapes table.
enum class Mouth {
  Smile, SmallRound, LargeRound, WideTeeth, UpperTeeth, OpenTeethTongue, SmallTeethLips,
  NarrowTeeth, WiderTeeth, ClosedLips, PartedLips, Oval, Rounder
};

// The figure: head 28..88 x 17..103, stand and foot below down to row 127.
const QRectF kHead(28.8, 17.8, 59.4, 86.2);  // its outline reaches 28 ... 88, 17 ...
// Half the head's width (59.4 / 2), so the top and bottom are true half circles. It must follow
// any change of the width.
constexpr qreal kHeadRadius = 29.7;  // round dome and bottom
// Left edge plus half the width: 28.8 + 29.7. The eyes lie 12 to either side of it.
constexpr qreal kCx = 58.5;  // the figure's middle line
constexpr qreal kEyeLeft = 46.5, kEyeRight = 70.5, kEyeY = 40.5;
constexpr qreal kMouthY = 79;

const QColor kOutline(52, 36, 120);
const QColor kMouthDark(96, 18, 46);
const QColor kLip(222, 52, 78);
const QColor kLipDark(150, 22, 48);
const QColor kTooth(255, 255, 255);
const QColor kToothLine(196, 196, 214);
const QColor kTongue(244, 120, 142);

QPainterPath headPath() {
  QPainterPath p;
  p.addRoundedRect(kHead, kHeadRadius, kHeadRadius);
  return p;
}

// Goes from the foot upwards, each part hiding the joint with the one before: the pole stands on
// the foot and the collar covers its top. The head, painted afterwards, covers the collar's upper
// part.
void drawStand(QPainter& p) {
  // Round foot, pole and the collar that holds the head.
  QLinearGradient foot(0, 114, 0, 128);
  foot.setColorAt(0, QColor(70, 70, 82));
  foot.setColorAt(0.35, QColor(28, 28, 34));
  foot.setColorAt(1, QColor(8, 8, 10));
  p.setPen(Qt::NoPen);
  p.setBrush(foot);
  p.drawEllipse(QRectF(36, 114, 45, 14));
  p.setBrush(QColor(60, 60, 72));
  p.drawEllipse(QRectF(47, 116.5, 23, 5));
  QLinearGradient pole(53, 0, 64, 0);
  // Dark at both sides and lightest at 0.4 of the width, which makes the flat rectangle look
  // round. The collar is shaded the same way.
  pole.setColorAt(0, QColor(12, 12, 14));
  pole.setColorAt(0.4, QColor(78, 78, 90));
  pole.setColorAt(1, QColor(10, 10, 12));
  p.setBrush(pole);
  p.drawRect(QRectF(53.5, 100, 10, 19));
  QLinearGradient collar(46, 0, 71, 0);
  collar.setColorAt(0, QColor(16, 16, 20));
  collar.setColorAt(0.4, QColor(96, 96, 110));
  collar.setColorAt(1, QColor(14, 14, 18));
  p.setBrush(collar);
  p.drawRoundedRect(QRectF(46.5, 99, 24, 8), 3, 3);
}

void drawHead(QPainter& p) {
  const QPainterPath head = headPath();
  // The focal point lies up and left of the centre, so the light seems to come from there, in
  // keeping with the shine below.
  QRadialGradient shade(QPointF(44, 34), 70, QPointF(42, 30));
  shade.setColorAt(0, QColor(178, 164, 255));
  shade.setColorAt(0.45, QColor(128, 104, 236));
  shade.setColorAt(1, QColor(84, 56, 196));
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  p.drawPath(head);

  // The grille: a fine diamond mesh over the whole head, stronger on the dome above the band.
  p.save();
  // The mesh lines run across the whole canvas; this clip alone keeps them on the head.
  p.setClipPath(head);
  p.setPen(QPen(QColor(60, 40, 160, 60), 1));
  // The start at -130 is needed because the lines slant by 128: the falling line from (-130,0)
  // ends at (-2,128), so the lower left corner is reached too.
  for (int d = -130; d < 130; d += 6) {
    p.drawLine(QPointF(d, 0), QPointF(d + 128, 128));
    p.drawLine(QPointF(d + 128, 0), QPointF(d, 128));
  }
  // Intersecting keeps the head's outline as a limit as well; replacing the clip would let lines
  // out beside the dome.
  p.setClipRect(QRectF(0, 0, 128, 29.5), Qt::IntersectClip);
  p.setPen(QPen(QColor(44, 26, 140, 90), 1));
  for (int d = -130; d < 130; d += 6) {
    // Shifted by 3, half the spacing of 6, so these lines fall midway between the first ones and
    // the mesh on the dome is twice as dense.
    p.drawLine(QPointF(d + 3, 0), QPointF(d + 131, 128));
    p.drawLine(QPointF(d + 131, 0), QPointF(d + 3, 128));
  }
  // Replaces the clip by the whole head again. With the dome's clip still in force, the bands
  // would be cut away.
  p.setClipPath(head);
  // The metal bands where a microphone's grille is joined.
  p.setPen(QPen(QColor(214, 208, 255), 1.6));
  // Runs a little past the head on both sides and is trimmed by the clip, so the bands follow the
  // curve of the edge.
  p.drawLine(QPointF(28, 30.2), QPointF(89, 30.2));
  p.setPen(QPen(QColor(92, 70, 190), 1));
  p.drawLine(QPointF(28, 31.6), QPointF(89, 31.6));
  p.setPen(QPen(QColor(214, 208, 255, 170), 1.6));
  p.drawLine(QPointF(28, 95.2), QPointF(89, 95.2));
  p.setPen(QPen(QColor(70, 48, 170), 1));
  p.drawLine(QPointF(28, 96.6), QPointF(89, 96.6));

  // Shine on the upper left.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 120));
  p.drawEllipse(QRectF(37, 20.5, 13, 6.5));
  p.setBrush(QColor(255, 255, 255, 210));
  p.drawEllipse(QRectF(40, 21.5, 5, 3));
  // Ends the clip, which would cut off the outer half of the outline, and brings back the state
  // without a pen, so the cheeks get no border.
  p.restore();

  // Cheeks.
  p.setBrush(QColor(255, 128, 170, 150));
  p.drawEllipse(QRectF(33.5, 57, 10, 6));
  p.drawEllipse(QRectF(73.5, 57, 10, 6));

  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kOutline, 1.6));
  // Drawn last, so the outline covers the ends of the mesh and the bands. Half its width of 1.6
  // lies outside the path.
  p.drawPath(head);
}

void openEye(QPainter& p, qreal cx) {
  p.setPen(QPen(kOutline, 1.4));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(cx, kEyeY), 5.7, 6.6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(24, 20, 40));
  // The pupil is moved 1 towards the middle line, to 47.5 on the left and 69.5 on the right, so
  // both eyes look straight ahead at someone near.
  p.drawEllipse(QPointF(cx + (cx < kCx ? 1.0 : -1.0), kEyeY + 1.2), 3.6, 4.0);
  p.setBrush(Qt::white);
  // Not mirrored like the pupil: the glint lies 1 to the left of each pupil, at 46.5 and 68.5, as
  // light from one side would place it.
  p.drawEllipse(QPointF(cx + (cx < kCx ? 0.0 : -2.0), kEyeY - 0.6), 1.4, 1.4);
}

void closedEye(QPainter& p, qreal cx) {
  // A lid shut in a gentle curve, with three lashes.
  QPen pen(kOutline, 2.2);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  QPainterPath lid;
  lid.moveTo(cx - 6, kEyeY);
  // A quadratic curve reaches half way to its control point, so the lid hangs 3 below kEyeY, not
  // 6.
  lid.quadTo(cx, kEyeY + 6, cx + 6, kEyeY);
  p.drawPath(lid);
  pen.setWidthF(1.4);
  p.setPen(pen);
  p.drawLine(QPointF(cx - 3.5, kEyeY + 3.6), QPointF(cx - 4.8, kEyeY + 5.6));
  // The lid's lower edge is at 3 + 1.1 (half its pen), or 4.1. The lash starts at 4.4 and its
  // round cap of 0.7 closes the gap.
  p.drawLine(QPointF(cx, kEyeY + 4.4), QPointF(cx, kEyeY + 6.3));
  p.drawLine(QPointF(cx + 3.5, kEyeY + 3.6), QPointF(cx + 4.8, kEyeY + 5.6));
}

void narrowEye(QPainter& p, qreal cx) {
  // The lower half of the eye under a heavy lid.
  QPainterPath eye;
  eye.addEllipse(QPointF(cx, kEyeY + 1.5), 5.9, 6.3);
  QPainterPath lower;
  lower.addRect(QRectF(cx - 8, kEyeY + 0.5, 16, 9));
  // Cutting the path itself, and not just clipping, gives the outline below a straight upper edge
  // to follow.
  const QPainterPath visible = eye.intersected(lower);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(visible);
  p.save();
  // The pupil reaches above the cut (2.5 - 3.8 is -1.3 against 0.5), so it needs the clip. The
  // clip ends before the outline is drawn, which would otherwise lose its outer half.
  p.setClipPath(visible);
  p.setBrush(QColor(24, 20, 40));
  p.drawEllipse(QPointF(cx + (cx < kCx ? 1.0 : -1.0), kEyeY + 2.5), 3.6, 3.8);
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kOutline, 1.3));
  p.drawPath(visible);
  QPen lid(kOutline, 2.4);
  lid.setCapStyle(Qt::RoundCap);
  p.setPen(lid);
  p.drawLine(QPointF(cx - 5.5, kEyeY + 0.8), QPointF(cx + 5.5, kEyeY + 0.8));
}

void drawEyes(QPainter& p, Eyes eyes) {
  for (qreal cx : {kEyeLeft, kEyeRight}) {
    switch (eyes) {
      case Eyes::Open: openEye(p, cx); break;
      case Eyes::Closed: closedEye(p, cx); break;
      case Eyes::Narrow: narrowEye(p, cx); break;
    }
  }
}

// A row of teeth in rect r: white with thin gaps, in a dark rim.
void teethRow(QPainter& p, const QRectF& r, int teeth, bool rim) {
  // The rim is left out where the teeth lie inside a mouth whose clip already shapes them.
  p.setPen(rim ? QPen(kMouthDark, 1.3) : Qt::NoPen);
  p.setBrush(kTooth);
  p.drawRoundedRect(r, r.height() / 2.6, r.height() / 2.6);
  p.setPen(QPen(kToothLine, 1));
  // Draws one gap fewer than there are teeth: 7 teeth in a width of 30 give six lines about 4.3
  // apart. The lines stop 1 short of the top and bottom edges.
  for (int i = 1; i < teeth; ++i) {
    const qreal x = r.left() + r.width() * i / teeth;
    p.drawLine(QPointF(x, r.top() + 1), QPointF(x, r.bottom() - 1));
  }
}

// An open mouth: dark inside in a red lip ring; the inside is also the clip of what lies in it.
void openMouth(QPainter& p, const QRectF& r, qreal lip, const std::function<void()>& inside) {
  p.setPen(QPen(kLipDark, 1.2));
  p.setBrush(kLip);
  p.drawEllipse(r);
  // Shrinking by lip on each side leaves a ring of that width: 11 x 11 with a lip of 2.4 gives a
  // hole of 6.2 x 6.2.
  const QRectF in = r.adjusted(lip, lip, -lip, -lip);
  QPainterPath hole;
  hole.addEllipse(in);
  p.setPen(Qt::NoPen);
  p.setBrush(kMouthDark);
  p.drawPath(hole);
  p.save();
  p.setClipPath(hole);
  // May be empty, as for SmallRound, which shows only the dark hole. The callback may change pen,
  // brush and clip, since the restore undoes it all.
  if (inside) inside();
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kLipDark, 1));
  // Drawn after the contents, so the line covers the edge where the clip cut them.
  p.drawPath(hole);
}

void tongue(QPainter& p, const QRectF& mouth) {
  p.setPen(Qt::NoPen);
  p.setBrush(kTongue);
  // Starts 42% of the height above the bottom and is 60% high, so 18% hangs below the given
  // rectangle. It relies on the clip set by openMouth to cut that off.
  p.drawEllipse(QRectF(mouth.center().x() - mouth.width() * 0.33, mouth.bottom() - mouth.height() * 0.42,
                       mouth.width() * 0.66, mouth.height() * 0.6));
  p.setPen(QPen(QColor(200, 70, 96), 1));
  p.drawLine(QPointF(mouth.center().x(), mouth.bottom() - mouth.height() * 0.3),
             QPointF(mouth.center().x(), mouth.bottom() - mouth.height() * 0.12));
}

// Red lips, either pressed together or apart by gap pixels.
void lips(QPainter& p, qreal halfWidth, qreal gap) {
  const qreal y = kMouthY, w = halfWidth;
  QPainterPath upper;
  upper.moveTo(kCx - w, y);
  // The two curves rise on either side and meet lower at the middle, 4 above y, which forms the
  // notch of the upper lip.
  upper.cubicTo(kCx - w * 0.6, y - 6, kCx - w * 0.25, y - 6.5, kCx, y - 4);
  upper.cubicTo(kCx + w * 0.25, y - 6.5, kCx + w * 0.6, y - 6, kCx + w, y);
  upper.quadTo(kCx, y + 1.5, kCx - w, y);
  QPainterPath lower;
  lower.moveTo(kCx - w, y + gap);
  lower.quadTo(kCx, y + gap - 1.5 + 1.5, kCx + w, y + gap);
  lower.cubicTo(kCx + w * 0.55, y + gap + 7, kCx - w * 0.55, y + gap + 7, kCx - w, y + gap);
  // The dark slit goes under the lips, which are painted over its edges. It is 1 narrower at each
  // end so that it does not show at the corners.
  if (gap > 0) {
    QPainterPath inside;
    inside.moveTo(kCx - w + 1, y);
    inside.quadTo(kCx, y + 1.5, kCx + w - 1, y);
    inside.lineTo(kCx + w - 1, y + gap);
    inside.quadTo(kCx, y + gap + 1.5, kCx - w + 1, y + gap);
    inside.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kMouthDark);
    p.drawPath(inside);
  }
  p.setPen(QPen(kLipDark, 1.2));
  p.setBrush(kLip);
  p.drawPath(upper);
  p.drawPath(lower);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 190, 200, 170));
  p.drawEllipse(QRectF(kCx - 3, y + gap + 1.6, 6, 2));
  // An exact comparison is enough, because the callers pass the constants 0 and 4. Without a slit,
  // this line is what parts the two lips.
  if (gap == 0) {
    p.setPen(QPen(kLipDark, 1.3));
    p.drawLine(QPointF(kCx - w + 1, y + 0.3), QPointF(kCx + w - 1, y + 0.3));
  }
}

// Paints on a face without a mouth, so no trace of the smile is left under another shape. Whatever
// is drawn here must stay inside lowerHead in main, or cut rejects the picture.
void drawMouth(QPainter& p, Mouth m) {
  const qreal y = kMouthY;
  switch (m) {
    case Mouth::Smile: {
      QPen pen(kMouthDark, 2.3);
      pen.setCapStyle(Qt::RoundCap);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      QPainterPath smile;
      smile.moveTo(kCx - 7, y - 2);
      smile.quadTo(kCx, y + 5, kCx + 7, y - 2);
      p.drawPath(smile);
      break;
    }
    case Mouth::SmallRound:
      openMouth(p, QRectF(kCx - 5.5, y - 5, 11, 11), 2.4, nullptr);
      break;
    case Mouth::Rounder: {
      const QRectF r(kCx - 8.5, y - 8, 17, 17);
      openMouth(p, r, 2.8, [&] { tongue(p, r.adjusted(3, 3, -3, -3)); });
      break;
    }
    case Mouth::Oval: {
      const QRectF r(kCx - 7, y - 10, 14, 21);
      openMouth(p, r, 2.6, [&] { tongue(p, r.adjusted(3, 3, -3, -3)); });
      break;
    }
    case Mouth::LargeRound: {
      const QRectF r(kCx - 12.5, y - 11, 25, 24);
      openMouth(p, r, 3.2, [&] { tongue(p, r.adjusted(4, 4, -4, -4)); });
      break;
    }
    case Mouth::WideTeeth:
      p.setPen(QPen(kLipDark, 1.4));
      p.setBrush(kLip);
      p.drawRoundedRect(QRectF(kCx - 17.5, y - 6, 35, 12), 6, 6);
      // Inset by 2.5 on every side, which leaves an even band of lip around the teeth.
      teethRow(p, QRectF(kCx - 15, y - 3.5, 30, 7), 7, true);
      p.setPen(QPen(kToothLine, 1));
      // Divides the teeth at mid-height into an upper and a lower row.
      p.drawLine(QPointF(kCx - 14, y), QPointF(kCx + 14, y));
      break;
    case Mouth::UpperTeeth: {
      // Open, with the upper teeth showing under the top lip.
      const QRectF r(kCx - 12, y - 8, 24, 17);
      QPainterPath shape;
      shape.moveTo(r.left(), r.top() + 3);
      shape.quadTo(kCx, r.top() - 2, r.right(), r.top() + 3);
      // The control points lie below r, but a cubic goes only three quarters of the way to them:
      // from 74 towards 91 it reaches 86.75, still above r's bottom at 88.
      shape.cubicTo(r.right(), r.bottom() + 3, r.left(), r.bottom() + 3, r.left(), r.top() + 3);
      p.setPen(QPen(kLipDark, 1.3));
      p.setBrush(kLip);
      p.drawPath(shape);
      QPainterPath hole;
      hole.moveTo(r.left() + 3.5, r.top() + 4.5);
      hole.quadTo(kCx, r.top() + 1, r.right() - 3.5, r.top() + 4.5);
      hole.cubicTo(r.right() - 3, r.bottom() - 0.5, r.left() + 3, r.bottom() - 0.5, r.left() + 3.5, r.top() + 4.5);
      p.setPen(Qt::NoPen);
      p.setBrush(kMouthDark);
      p.drawPath(hole);
      p.save();
      p.setClipPath(hole);
      // Starts higher than the hole does, so the clip trims the teeth to the curve of the upper
      // lip.
      teethRow(p, QRectF(r.left() + 2, r.top() + 1, r.width() - 4, 6), 5, false);
      p.restore();
      break;
    }
    case Mouth::OpenTeethTongue: {
      const QRectF r(kCx - 15, y - 10, 30, 22);
      openMouth(p, r, 3, [&] {
        teethRow(p, QRectF(r.left() + 3, r.top() + 2, r.width() - 6, 6), 6, false);
        // Leaves the teeth uncovered: they end 8 below the top of r, and the tongue begins about
        // 13 below it.
        tongue(p, r.adjusted(4, 4, -4, -2));
      });
      break;
    }
    case Mouth::SmallTeethLips:
      p.setPen(QPen(kLipDark, 1.2));
      p.setBrush(kLip);
      p.drawEllipse(QRectF(kCx - 9.5, y - 6, 19, 12));
      teethRow(p, QRectF(kCx - 6, y - 2.5, 12, 5), 3, true);
      break;
    case Mouth::NarrowTeeth:
      teethRow(p, QRectF(kCx - 7, y - 3, 14, 6), 3, true);
      break;
    case Mouth::WiderTeeth:
      teethRow(p, QRectF(kCx - 11, y - 3.5, 22, 7), 5, true);
      break;
    case Mouth::ClosedLips:
      lips(p, 9.5, 0);
      break;
    case Mouth::PartedLips:
      lips(p, 10.5, 4);
      break;
  }
}

// The figure on transparency; edges are later cut hard against magenta, so no pink fringe.
QImage renderFigure(Eyes eyes, Mouth mouth, int k) {
  QImage img(S * k, S * k, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.scale(k, k);
  p.setRenderHint(QPainter::Antialiasing);
  drawStand(p);
  drawHead(p);
  drawEyes(p, eyes);
  drawMouth(p, mouth);
  // The painter must let go of the image before it is converted.
  p.end();
  // Stores colour apart from alpha, which suits onMagenta: it drops the alpha and keeps the
  // colour.
  return img.convertToFormat(QImage::Format_ARGB32);
}

QImage onMagenta(const QImage& figure) {
  QImage out(figure.size(), QImage::Format_RGB888);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      const QColor c = figure.pixelColor(x, y);
      // An edge pixel with alpha 128 or more becomes fully opaque in its own colour, and one with
      // 127 becomes background. Nothing is mixed with magenta.
      QColor o = c.alpha() >= 128 ? QColor(c.red(), c.green(), c.blue()) : kMagenta;
      // The nearest visible match, one step of red away, which no exact colour test mistakes for
      // background.
      if (c.alpha() >= 128 && o == kMagenta) o = QColor(254, 0, 255);  // never transparent by accident
      out.setPixelColor(x, y, o);
    }
  return out;
}

// The part of picture inside region; magenta elsewhere. Fails when picture differs from the
// whole figure outside region, which would leave a seam on the face.
bool cut(const QImage& picture, const QImage& whole, const std::function<bool(int, int)>& region,
         QImage* out) {
  *out = QImage(picture.size(), QImage::Format_RGB888);
  // Both pictures must have the same size and come from onMagenta at the same scale. On failure
  // the result is only partly filled, so callers must not use it.
  out->fill(kMagenta);
  for (int y = 0; y < out->height(); ++y)
    for (int x = 0; x < out->width(); ++x) {
      if (region(x, y))
        out->setPixelColor(x, y, picture.pixelColor(x, y));
      else if (picture.pixel(x, y) != whole.pixel(x, y)) {
        std::fprintf(stderr, "facegen: differs at %d,%d\n", x, y);
        return false;
      }
    }
  return true;
}

bool save(const QImage& img, const QDir& dir, const char* name, int k) {
  const QString path = dir.filePath(QStringLiteral("%1%2.bmp").arg(QLatin1String(name), k == 1 ? "" : "@2x"));
  if (!img.save(path, "BMP")) {
    std::fprintf(stderr, "facegen: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: facegen OUTPUT_FOLDER\n");
    return 2;
  }
  QDir dir(QString::fromLocal8Bit(argv[1]));
  // Creates missing parent folders too, and succeeds if the folder is already there.
  if (!dir.mkpath(".")) {
    std::fprintf(stderr, "facegen: cannot create %s\n", argv[1]);
    return 1;
  }

  bool ok = true;
  // The areas are in 1x pixels; at 2x each stands for a square of four.
  for (int k : {1, 2}) {
    const QImage whole = onMagenta(renderFigure(Eyes::Open, Mouth::Smile, k));
    // The call stands before && so that it runs even after an earlier failure; the other way
    // round, the remaining pictures would be skipped.
    ok = save(whole, dir, "MICFULL", k) && ok;

    struct Strip { const char* name; Eyes eyes; QRect area; };
    // QRect takes both corners as inside, so this is 44 x 15 pixels. The area must hold the open
    // eyes as well as the new ones, since both differ from each other there.
    const Strip strips[] = {{"MICEYECLOSED", Eyes::Closed, QRect(QPoint(36, 33), QPoint(79, 47))},
                            {"MICEYENARROW", Eyes::Narrow, QRect(QPoint(36, 33), QPoint(77, 49))}};
    for (const Strip& s : strips) {
      QImage out;
      // Dividing by k maps a pixel back to the 1x grid: at 2x, column 159 gives 79 and is inside,
      // while 160 gives 80 and is outside.
      if (!cut(onMagenta(renderFigure(s.eyes, Mouth::Smile, k)), whole,
               [&](int x, int y) { return s.area.contains(x / k, y / k); }, &out)) {
        std::fprintf(stderr, "facegen: %s changes the face outside its strip\n", s.name);
        return 1;
      }
      ok = save(out, dir, s.name, k) && ok;
    }

    struct Shape { const char* name; Mouth mouth; };
    const Shape shapes[] = {
        {"MIC2", Mouth::SmallRound},   {"MIC3", Mouth::LargeRound},     {"MIC4", Mouth::WideTeeth},
        {"MIC5", Mouth::UpperTeeth},   {"MIC6", Mouth::OpenTeethTongue}, {"MIC7", Mouth::SmallTeethLips},
        {"MIC8", Mouth::NarrowTeeth},  {"MIC9", Mouth::WiderTeeth},     {"MIC10", Mouth::ClosedLips},
        {"MIC11", Mouth::PartedLips},  {"MIC12", Mouth::Oval},          {"MIC13", Mouth::Rounder}};
    // Takes in the cheeks and every mouth. Its corners reach past the round chin, so the region
    // below also asks for a figure pixel; a mouth that spilled onto the background would fail the
    // comparison.
    const QRect lowerHead(QPoint(33, 56), QPoint(87, 100));
    for (const Shape& s : shapes) {
      QImage out;
      if (!cut(onMagenta(renderFigure(Eyes::Open, s.mouth, k)), whole,
               [&](int x, int y) { return lowerHead.contains(x / k, y / k) && whole.pixelColor(x, y) != kMagenta; },
               &out)) {
        std::fprintf(stderr, "facegen: %s changes the face outside the lower head\n", s.name);
        return 1;
      }
      ok = save(out, dir, s.name, k) && ok;
    }
  }
  // A failed write shows up only here, after all the other pictures have been tried.
  return ok ? 0 : 1;
}
