/*
 * Builds the texts shown while downloading. Compute derives the speed in KB/s from the bytes
 * received over whole elapsed seconds, and the seconds remaining from the bytes still to come
 * divided by that speed.
 */
#include "updater/ProgressDisplay.h"

#include <QCoreApplication>

#include <cfenv>
#include <cmath>
#include <limits>

namespace updater::ProgressDisplay {

QString SizeText(qint64 total)
{
    return QCoreApplication::translate("updater::ProgressDisplay", "Downloading %1 bytes").arg(total);
}

// No group separators, and at most 15 significant digits with trailing zeros dropped; the decimal
// mark follows the locale.
QString GeneralFormat(double value, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', 15);
}

Texts Compute(qint64 total, qint64 count, qint64 elapsedMs, const QLocale& locale)
{
    // Elapsed time is truncated to whole seconds, and zero becomes 1 so the division can't fail:
    // 2500 ms counts as 2 s.
    qint64 secs = std::max<qint64>(elapsedMs, 0) / 1000;
    if (secs == 0)
        secs = 1;
    const long double speed = (long double)count / (long double)secs / 1024.0L;

    Texts texts;
    texts.elapsed = QCoreApplication::translate("updater::ProgressDisplay", "%1 seconds").arg(secs);
    // With nothing received yet the speed is 0, and the remaining text stays empty.
    if (speed > 0) {
        // Ties go to the even neighbour, as the default rounding mode does.
        const long double exact = (long double)(total - count) / 1024.0L / speed;
        // The current rounding mode is saved and restored, so nothing else sees the change; 2.5
        // rounds to 2 and 3.5 to 4.
        const int previous = std::fegetround();
        std::fesetround(FE_TONEAREST);
        long double rounded = std::nearbyint(exact);
        std::fesetround(previous);
        // Clamped to the qint32 range, so a huge estimate from a very slow start still converts.
        rounded =
            std::clamp<long double>(rounded, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
        texts.remaining = QCoreApplication::translate("updater::ProgressDisplay", "%1 seconds").arg(qint32(rounded));
    }
    // Truncated, not rounded, to two decimals: 250.678 is shown as 250.67.
    const long double shown = std::trunc(speed * 100.0L) / 100.0L;
    texts.speed =
        QCoreApplication::translate("updater::ProgressDisplay", "%1 KB/s").arg(GeneralFormat(double(shown), locale));
    return texts;
}

} // namespace updater::ProgressDisplay
