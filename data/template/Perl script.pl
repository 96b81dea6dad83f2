#!/usr/bin/perl
# Script description
use strict;
use warnings;

print "Content-Type: text/html\n\n";
print "<html><body><p>Hello</p></body></html>\n";
