#!/usr/bin/python3
"""Checks number text conversions against Python's exact decimal arithmetic.

Usage: number_text_oracle.py PROBE [COUNT]. PROBE is number_text_probe; COUNT
scales the number of formatted values (default 1,000,000). Set
NUMBER_TEXT_SEED to try other random values than the fixed default.
"""
import math
import multiprocessing
import os
import random
import struct
import subprocess
import sys
from decimal import ROUND_HALF_UP, Context, Decimal

GENERAL = Context(prec=15, rounding=ROUND_HALF_UP, Emax=10**6, Emin=-(10**6))
EXACT = Context(prec=3000, Emax=10**6, Emin=-(10**6))
CENT = Decimal("0.01")


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def from_bits(b):
    return struct.unpack("<d", struct.pack("<Q", b))[0]


def general(x):
    if math.isnan(x):
        return "Nan"
    if math.isinf(x):
        return "+Inf" if x > 0 else "-Inf"
    if x == 0:
        return "0"
    rounded = GENERAL.plus(Decimal(abs(x)))
    _, digit_tuple, exp = rounded.as_tuple()
    digits = "".join(map(str, digit_tuple))
    point = exp + len(digits) - 1
    digits = digits.rstrip("0") or "0"
    sign = "-" if x < 0 else ""
    if 0 <= point <= 14:
        whole = digits[: point + 1].ljust(point + 1, "0")
        rest = digits[point + 1 :]
        return sign + whole + ("." + rest if rest else "")
    if -5 <= point < 0:
        return sign + "0." + "0" * (-point - 1) + digits
    tail = "." + digits[1:] if len(digits) > 1 else ""
    return sign + digits[0] + tail + "E" + str(point)


def fixed2(x):
    if math.isnan(x) or math.isinf(x):
        return general(x)
    q = Decimal(abs(x)).quantize(CENT, rounding=ROUND_HALF_UP, context=EXACT)
    text = format(q, "f")
    return "-" + text if x < 0 and q != 0 else text


def expected_parse(text):
    if len(text.strip(" \t")) > 255:
        return "ERR"
    return float(text)


def formatted_values(rng, count):
    """Random bit patterns plus values built to sit on rounding ties."""
    def signed(x):
        return -x if rng.random() < 0.5 else x

    share = count // 10
    for _ in range(count - 3 * share - share // 2):  # every exponent, subnormals, inf, NaN
        yield from_bits(rng.getrandbits(64))
    for _ in range(share):  # where plain notation and cents matter
        exponent = rng.randint(1023 - 24, 1023 + 56)
        yield signed(from_bits((exponent << 52) | rng.getrandbits(52)))
    for _ in range(share):  # ties at the 16th digit: N * 10^-a, N = M * 5^a ends in 5
        a = rng.randint(0, 22)
        low = -(-10**15 // 5**a)
        high = min((10**16 - 1) // 5**a, 2**53 - 1)
        m = rng.randint(low, high) | 1
        if a == 0:
            m = m - m % 10 + 5
            if m > high:
                m -= 10
        yield signed(math.ldexp(float(m), -a))
    for _ in range(share):  # k / 2^n: short expansions, cent ties among them
        k = rng.getrandbits(rng.randint(1, 53))
        yield signed(math.ldexp(float(k), -rng.randint(1, 60)))
    for _ in range(share // 2):  # decimals near a tie at the third place
        yield signed(float("%d.%02d5" % (rng.randint(0, 10**rng.randint(0, 12)), rng.randint(0, 99))))
    for k in range(-330, 312):  # a few ulps around each power of ten
        x = float("1e%d" % k)
        for _ in range(4):
            yield x
            x = math.nextafter(x, math.inf)
        x = float("1e%d" % k)
        for _ in range(4):
            x = math.nextafter(x, 0.0)
            yield x


def midpoint_texts(rng, count):
    """Texts at, just above and just below the midpoint of two neighbours."""
    for _ in range(count):
        exponent = rng.randint(1023 - 200, 1023 + 200)
        x = from_bits((exponent << 52) | rng.getrandbits(52))
        mid = EXACT.divide(EXACT.add(Decimal(x), Decimal(math.nextafter(x, math.inf))), 2)
        _, digit_tuple, exp = mid.as_tuple()
        digits = "".join(map(str, digit_tuple))
        lead = len(digits) - 1 + exp
        yield "%s.%se%d" % (digits[0], digits[1:], lead)
        yield "%se%d" % (digits + "01", exp - 2)
        yield "%s49e%d" % (digits[:-1], exp - 1)


def random_texts(rng, count):
    for _ in range(count):
        sign = rng.choice(["", "+", "-"])
        whole = "".join(rng.choice("0123456789") for _ in range(rng.randint(0, 22)))
        frac = "".join(rng.choice("0123456789") for _ in range(rng.randint(0, 22)))
        if not whole and not frac:
            whole = "7"
        mantissa = whole + ("." + frac if frac or rng.random() < 0.3 else "")
        exponent = ""
        roll = rng.random()
        if roll < 0.6:
            exponent = "%s%s%d" % (rng.choice("eE"), rng.choice(["", "+", "-"]), rng.randint(0, 400))
        elif roll < 0.65:
            exponent = "e%s%d" % (rng.choice("+-"), rng.randint(10**9, 10**15))
        pad = rng.choice(["", " ", "\t", "  "])
        yield pad + sign + mantissa + exponent + rng.choice(["", " ", "\t"])
    for _ in range(count):
        yield repr(from_bits(rng.getrandbits(64)))


def check(job):
    """Failure lines for one share of the requests: values or texts."""
    items, answers = job
    failures = []
    for item, answer in zip(items, answers):
        if isinstance(item, float):
            failure = check_value(item, answer)
        else:
            failure = check_text(item, answer)
        if failure:
            failures.append(failure)
    return failures


def check_value(x, answer):
    got_general, got_fixed, got_back = answer.split(" ")
    want_general = general(x)
    want_fixed = fixed2(x)
    back = from_bits(int(got_back, 16))
    want_back = float(want_general)
    same_back = bits(back) == bits(want_back) or math.isnan(back) and math.isnan(want_back)
    if got_general != want_general or got_fixed != want_fixed or not same_back:
        return "%r (%x): got %s, want %s %s %x" % (x, bits(x), answer, want_general, want_fixed,
                                                  bits(want_back))
    return None


def check_text(text, answer):
    want = expected_parse(text)
    if want == "ERR" or answer == "ERR":
        ok = want == answer
    else:
        got = from_bits(int(answer, 16))
        ok = bits(got) == bits(want) or math.isnan(got) and math.isnan(want)
    return None if ok else "parse %r: got %s, want %s" % (text, answer, want)


def main():
    probe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    seed = int(os.environ.get("NUMBER_TEXT_SEED", "20240601"))
    rng = random.Random(seed)

    values = list(formatted_values(rng, count))
    texts = list(midpoint_texts(rng, count // 40)) + list(random_texts(rng, count // 20))
    assert all("\n" not in t for t in texts)
    requests = ["f %x" % bits(x) for x in values] + ["p " + t for t in texts]
    # A probe built for another processor runs under the emulator named here.
    command = os.environ.get("PROBE_EMULATOR", "").split() + [probe]
    result = subprocess.run(command, input="\n".join(requests) + "\n", capture_output=True,
                            text=True, check=True)
    answers = result.stdout.split("\n")
    assert len(answers) == len(requests) + 1, "probe gave %d answers" % (len(answers) - 1)

    # Checking is the slow half; share it out over the cores.
    workers = min(os.cpu_count() or 1, 4)
    jobs = [(values[i::workers], answers[i:len(values):workers]) for i in range(workers)]
    jobs.append((texts, answers[len(values):len(values) + len(texts)]))
    with multiprocessing.Pool(workers) as pool:
        failures = [line for lines in pool.map(check, jobs) for line in lines]

    for line in failures[:20]:
        print(line)
    checked = len(values) + len(texts)
    print("seed %d: %d conversions checked, %d wrong" % (seed, checked, len(failures)))
    print("%d passed, %d failed" % (checked - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
