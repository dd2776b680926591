// Rounding to multiples and the normal distribution; see formula_eval_parts.h.

#include <cmath>

#include "common/sheet/formula_eval_parts.h"

namespace zb::sheet::evaluation {

// Uses erfc because 1 + erf would lose the digits of small results to cancellation when z is far
// below zero.
double normalCumulative(double z) {
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

// Inverts normalCumulative for p strictly between 0 and 1: a rational approximation, chosen by
// tail or middle, gives a first x that a single correction step refines.
double normalQuantile(double p) {
    static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                                   1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
    static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                                   6.680131188771972e+01, -1.328068155288572e+01};
    static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                                   -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
    static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                                   3.754408661907416e+00};
    constexpr double low = 0.02425;
    double x = 0;
    if (p < low) {
        const double q = std::sqrt(-2 * std::log(p));
        x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
            ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    } else if (p <= 1 - low) {
        const double q = p - 0.5, r = q * q;
        x = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
            (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
    } else {
        // The upper tail mirrors the lower one: the same coefficients on 1 - p, with the sign
        // turned.
        const double q = std::sqrt(-2 * std::log(1 - p));
        x = -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
            ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    // One Halley step: e is the error in probability, u divides it by the density at x, and the
    // return line adds the curvature term.
    const double e = normalCumulative(x) - p;
    const double u = e * std::sqrt(2 * std::numbers::pi) * std::exp(x * x / 2);
    return x - u / (1 + x * u / 2);
}

// The tolerance scales with the quotient. One that rounds to 0 does not count, so a tiny positive
// x still rounds up to a full step.
bool nearWhole(double quotient) {
    constexpr double kNoise = 1e-14;
    const double rounded = std::round(quotient);
    return rounded != 0 && std::fabs(quotient - rounded) < kNoise * std::fabs(quotient);
}

double cleanQuotient(double quotient) {
    return nearWhole(quotient) ? std::round(quotient) : quotient;
}

// The step must not be 0. For 0.3 and 0.1 the quotient is 2.9999999999999996, which a plain floor
// would take to 2; nearWhole makes it 3.
double roundToMultiple(double x, double step, bool up) {
    const double quotient = x / step;
    if (!nearWhole(quotient)) return (up ? std::ceil(quotient) : std::floor(quotient)) * step;
    const double multiple = std::round(quotient) * step;
    // Rounding up moves towards +infinity for a positive step and away from
    // it for a negative one; rounding down the other way.
    const bool towardsPlus = up == (step > 0);
    // Multiplying back can overshoot x: 3 * 0.1 is 0.30000000000000004, so rounding 0.3 down
    // returns x itself.
    return (towardsPlus ? multiple < x : multiple > x) ? x : multiple;
}

}  // namespace zb::sheet::evaluation
