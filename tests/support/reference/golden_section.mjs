// Shared by the reference scripts: the maximum of a function with one
// peak in an interval, found by golden-section search.

// The time of greatest altitude in [a, b] (Julian days of UT).
export function goldenSectionMaximum(altitudeAt, a, b) {
    const ratio = (Math.sqrt(5) - 1) / 2;
    let c = b - ratio * (b - a);
    let d = a + ratio * (b - a);
    let fc = altitudeAt(c);
    let fd = altitudeAt(d);
    while (b - a > 1e-8) {
        if (fc > fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = altitudeAt(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = altitudeAt(d);
        }
    }
    return (a + b) / 2;
}
