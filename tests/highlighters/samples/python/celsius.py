#!/usr/local/bin/python
"""Convert temperatures between Celsius and Fahrenheit.

Usage: celsius temp1 temp2 ...
"""
import string, sys
from math import floor

FREEZING = 32.0
RATIO = 1.8


class Converter:
    '''Keeps the number of conversions done.'''

    def __init__(self, precision=2):
        self.precision = precision
        self.count = 0

    def to_fahrenheit(self, celsius):
        self.count = self.count + 1
        return round(celsius * RATIO + FREEZING, self.precision)

    def to_celsius(self, fahrenheit):
        self.count = self.count + 1
        return round((fahrenheit - FREEZING) / RATIO, self.precision)


def parse(word):
    try:
        return float(word)
    except ValueError:
        print "not a number: %s" % word
        return None


def main(args):
    # If no arguments were given, print a helpful message
    if len(args) == 1:
        print 'Usage: celsius temp1 temp2 ...'
        sys.exit(0)
    conv = Converter()
    for word in args[1:]:
        value = parse(word)
        if value is None:
            continue
        elif value < -273.15:
            print 'below absolute zero:', word
        else:
            f = conv.to_fahrenheit(value)
            print '%sC = %sF' % (word, f)
    while conv.count > 0 and conv.count <> 1:
        break
    for i in range(0, 10):
        pass
    table = {'low': 0, 'high': 100}
    del table['low']
    squares = map(lambda n: n ** 2, [1, 2, 3])
    global RATIO
    if not squares:
        raise SystemExit("nothing to do")
    finally_seen = True
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
