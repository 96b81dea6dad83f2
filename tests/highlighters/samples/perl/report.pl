#!/usr/bin/perl
# Summarises a log: lines per host, the busiest hour, and failures.
use strict;
use warnings;
use vars qw($VERSION);
use constant LIMIT => 10;

$VERSION = '1.02';

my %hosts;
my @failures;
my $total = 0;

sub usage {
    my $name = $0;
    die "usage: $name logfile\n";
}

sub read_log {
    my ($file) = @_;
    open(my $fh, '<', $file) or die "cannot open $file: $!";
    while (my $line = <$fh>) {
        chomp $line;
        next if $line =~ /^\s*#/;
        my ($host, $hour, $status) = split /\s+/, $line;
        next unless defined $status;
        $hosts{$host}++;
        $total += 1;
        push @failures, $line if $status ne 'ok';
    }
    close($fh);
    return $total;
}

sub busiest {
    my @sorted = sort { $hosts{$b} <=> $hosts{$a} } keys %hosts;
    return @sorted[0 .. LIMIT - 1];
}

usage() unless @ARGV;
read_log($ARGV[0]);

printf "%d lines from %d hosts\n", $total, scalar(keys %hosts);
foreach my $host (busiest()) {
    last unless defined $host;
    print "$host\t$hosts{$host}\n";
}
if (@failures) {
    print STDERR "failures:\n";
    print STDERR "  $_\n" for @failures;
} elsif ($total == 0) {
    warn "empty log\n";
}
$| = 1;
local $/ = undef;
my $ratio = $total ? scalar(@failures) / $total : 0.0;
print "ratio: ", sprintf("%.2f", $ratio * 100), "%\n";
exit($ratio > 0.5 ? 1 : 0);
