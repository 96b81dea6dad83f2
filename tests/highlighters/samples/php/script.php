<?php
/*
 * A small guest book: reads entries from a file, shows them
 * and adds the one just posted.
 */
require 'config.inc';
include("header.inc");

define('MAX_ENTRIES', 50);
$entries = array();
$file = "guestbook.txt";

function read_entries($file)
{
    global $entries;
    if (!file_exists($file)) {
        return false;
    }
    $lines = file($file);
    foreach ($lines as $line) {
        list($name, $text) = explode("\t", trim($line));
        $entries[] = array('name' => $name, 'text' => $text);
    }
    return count($entries) > 0;
}

class Entry extends Record
{
    var $name;
    var $text = '';

    function Entry($name, $text)
    {
        $this->name = $name;
        $this->text = $text;
    }

    function show()
    {
        echo "<p><b>" . htmlspecialchars($this->name) . "</b>: ";
        print htmlspecialchars($this->text) . "</p>\n";
    }
}

# Handle the posted form
if (isset($HTTP_POST_VARS['name']) && $HTTP_POST_VARS['name'] != '') {
    $count = 0;
    $fp = @fopen($file, 'a');
    if ($fp) {
        fputs($fp, $HTTP_POST_VARS['name'] . "\t" . $HTTP_POST_VARS['text'] . "\n");
        fclose($fp);
    } else {
        die("Cannot write to $file");
    }
}

read_entries($file);
for ($i = 0; $i < count($entries) && $i < MAX_ENTRIES; $i++) {
    $e = new Entry($entries[$i]['name'], $entries[$i]['text']);
    $e->show();
    $count += 1;
}

switch ($count) {
case 0:
    echo 'No entries yet.';
    break;
default:
    printf("%d entries, %.1f%% full", $count, $count * 100.0 / MAX_ENTRIES);
}

$mask = 0xFF ^ 0x0F;
$big = 1e10;
$flags = $mask << 2 | 1;
$msg = 'It\'s done';
$sql = "SELECT *
        FROM entries
        WHERE name = \"$name\"";
?>
