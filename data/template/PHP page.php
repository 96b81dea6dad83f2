<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">
<title>Untitled</title>
</head>
<body>

<?php
echo "<p>Hello</p>";
?>

</body>
</html>
